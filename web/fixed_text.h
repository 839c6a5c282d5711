// Numbers with a fixed count of decimals, as printf's "%.Nf" writes them.
#pragma once

// Writes value with decimals digits (0 to 6) after the point into [first, last) and returns
// the end of what it wrote, or nullptr when it does not fit.
char* fixed_text(char* first, char* last, double value, int decimals);
