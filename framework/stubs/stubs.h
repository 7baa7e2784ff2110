#pragma once

// Registers the stand-in classes of the families not built yet (SAM600,
// SAM6500) for streaming under their class names,
// with the model, program and report stream procedures. A family that comes
// takes its classes out of this list.
void RegisterNeighbourStubs();
