#pragma once

// Registers the SAM1000 program forms under the class names its programs give.
void RegisterSam1000Forms();
