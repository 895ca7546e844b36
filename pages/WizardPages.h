#pragma once

#include "wizard/WizardFlow.h"

// The makers of the six pages and where each page's Next and Previous lead, in page order, as
// the flow is handed them.
WizardFlow::PageMakers wizardPages();
