/*
 * Lists the blur's fields by name, the preset's strength nested under "config".
 */
#include "engine/render/BlurSource.h"

#include "engine/scene/Fields.h"

namespace df {

void BlurConfig::Describe(Fields& fields) {
  fields("strength", strength);
}

void BlurSource::Describe(Fields& fields) {
  fields("config", config);
}

}  // namespace df
