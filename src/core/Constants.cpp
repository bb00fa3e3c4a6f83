/*
 * Defines the development switch, whose starting value comes from a build macro.
 */
#include "core/Constants.h"

bool df::Constants::DEVELOPMENT_MODE = DEEPFLOOR_DEVELOPMENT_MODE;
