#pragma once

#include <string>
#include <string_view>

// The program's help: each topic is a page of the help folder, named after the
// topic ("Contents.html", "Communicate__Script.html"), matched without regard
// to case. An empty topic is the contents page.
namespace ui {

// The help folder, as a host path: the folder "help" beside the program unless set.
std::string helpFolder();
void setHelpFolder(std::string hostFolder);

// The host path of a topic's page, or empty when there is none.
std::string helpPage(std::string_view topic);

// Shows a topic's page on the desktop (openOnDesktop). A missing page says so
// through plat::dialogs() and answers false; a page the desktop cannot show
// says so, naming its file, once its opener has ended. Nothing fails.
bool showHelp(std::string_view topic);

} // namespace ui
