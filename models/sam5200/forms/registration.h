#pragma once

// Registers the SAM5200 program forms, listing prints, report prints and
// report option form by class name.
void RegisterSam5200Forms();
