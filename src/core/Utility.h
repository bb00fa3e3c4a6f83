#pragma once

// The helper library, one header per family. The seldom needed families (Clock, ColorCodes, DataCopies,
// Encoding, Handles, Layers, PointerQueries, Resources and XmlReaders) are included by name.
#include "core/utility/Conversions.h"
#include "core/utility/Delay.h"
#include "core/utility/Formatting.h"
#include "core/utility/Geometry.h"
#include "core/utility/Hierarchy.h"
#include "core/utility/Interface.h"
#include "core/utility/Logging.h"
#include "core/utility/RandomChoice.h"
