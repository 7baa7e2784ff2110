#pragma once

// Registers the framework's stored classes for streaming (tEcr, tEcrSamsung,
// tEcrPrg, tEcrRpt, tMachine) and the compare functions "ComparePrgs" and
// "CompareRpts". Start-up calls it once, before any machine is read; later
// calls do nothing.
void RegisterFrameworkClasses();
