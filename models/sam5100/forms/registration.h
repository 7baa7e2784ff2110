#pragma once

// Registers the SAM5100 forms under the class names its programs give.
void RegisterSam5100Forms();
