#pragma once

// Registers the SAM650 forms under the class names its programs give.
void RegisterSam650Forms();
