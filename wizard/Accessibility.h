#pragma once

// Teaches the toolkit's accessibility layer how screen readers should see the pages: every page
// window as a window named by its caption, and every combo box on a page named by its label
// instead of by the entry it shows. Safe to call more than once.
void InstallPageAccessibility();
