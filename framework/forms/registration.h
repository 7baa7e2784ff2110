#pragma once

// Registers the framework's windows with the data side, once: the pick windows
// (model, program, report, program IDs, "Machine List", "Machine
// Maintenance"), the plain grid maintenance form "TFrmEcrPrgMntGrd", the
// options forms "TfmEcrRptOptSam" and the electronic-journal print form
// "TQrEcrRptSam1000EJ". Start-up calls it before any window opens; later
// calls do nothing.
void RegisterFrameworkForms();
