#pragma once

#include "wizard/WizardFlow.h"

// The makers of the six pages, in page order, as the flow is handed them.
WizardFlow::PageMakers WizardPages();
