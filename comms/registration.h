#pragma once

// Registers the communication classes for streaming (the four action classes
// and tHistoryEvent) and the compare functions "CompareActns",
// "CompareHistoryEvents" and "CompareHistoryMaint" (all answer "equal"), and
// installs the link: the Samsung model objects make TdmCommSam as their link
// data module. Called by the program's start-up and the test mains before any
// event is read or written; later calls change nothing.
void RegisterComms();
