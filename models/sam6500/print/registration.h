#pragma once

// Registers the SAM6500 report prints under the class names its reports give.
void RegisterSam6500Prints();
