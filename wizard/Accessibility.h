#pragma once

// Teaches the toolkit's accessibility layer how screen readers should see the pages: every page
// window as a window named by its caption, every combo box on a page named by its label instead
// of by the entry it shows, the note box as a read-only text box, and a screen reader's toggle of
// a check box or option button handled as a click. Safe to call more than once.
void installPageAccessibility();
