#pragma once

// Registers the communication classes for streaming (the four action classes
// and tHistoryEvent) and the compare functions "CompareActns",
// "CompareHistoryEvents" and "CompareHistoryMaint", all of which answer
// "equal". Start-up calls it once, before any event is read or written;
// later calls do nothing.
void RegisterCommsClasses();
