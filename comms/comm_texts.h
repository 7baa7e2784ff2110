#pragma once

#include <string>

// The communication log's texts of a communication type ("CommType" column)
// and of a session result ("Result" column, by session message code). A code
// without a text (communication type 9 of the queue's sessions, message 2)
// gives an empty text.
std::string CommTypeText(int Code);
std::string PollResultText(int Code);
