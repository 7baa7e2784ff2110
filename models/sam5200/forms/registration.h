#pragma once

// Registers the SAM5200 report prints and report option form by class name.
void RegisterSam5200Forms();
