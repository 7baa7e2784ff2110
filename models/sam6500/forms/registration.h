#pragma once

// Registers the SAM6500 report forms under the class names its reports give.
void RegisterSam6500Forms();
