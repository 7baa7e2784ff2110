#pragma once

// Registers the SAM6500 program forms (function keys, their option forms,
// the PLU forms) under the class names the programs give.
void RegisterSam6500EditingForms();
