#pragma once

#include "wizard/WizardFlow.h"

// The makers of the six pages and where each page's Next and Previous lead, in page order, as
// the flow is handed them.
WizardFlow::PageMakers wizardPages();

// The six pages as they are declared, in page order, for what must know them all before any page
// is made: the choice of the pages' face.
std::array<PageSpec, WizardFlow::PageCount> wizardPageSpecs();
