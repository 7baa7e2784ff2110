#pragma once

// Installs the communication windows the data side opens through hooks: the
// "Select Action" picker and the history and port windows. Start-up calls it
// once; later calls do nothing.
void RegisterCommsForms();
