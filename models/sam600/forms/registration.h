#pragma once

// Registers the SAM600 forms and prints with the form registry.
void RegisterSam600Forms();
