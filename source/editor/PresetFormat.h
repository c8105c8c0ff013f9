#pragma once

namespace qor::presetFormat
{
/** A preset file's name ends so (any case when read). */
inline constexpr const char* extension = ".qorp";

/** The document's root element. */
inline constexpr const char* rootTag = "QORPRESET";

/** One parameter's element, with the attributes "id" and "v" (the value in real units). */
inline constexpr const char* parameterTag = "P";
} // namespace qor::presetFormat
