#pragma once

// Installs the link: the Samsung model objects make TdmCommSam as their link
// data module. Called by the program's start-up and the test mains.
void RegisterComms();
