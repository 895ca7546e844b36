#pragma once

#include <span>

struct PageSpec;

// Chooses, among the faces this system has, the first in which every caption of `pages`, as
// the user's language shows it, fits its control at 8.25 pt bold: the pages' own face, then
// free faces of its narrow metrics, then every other face the system has, each also in its
// condensed widths. Only where none fits is the size made smaller, down to 7.5 pt at least,
// in the first face that fits there; where nothing fits even then, the first face present is
// taken at 7.5 pt. The choice is logged, and pageFont() gives it from then on.
void choosePageFont(std::span<const PageSpec> pages);
