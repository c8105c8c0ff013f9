#pragma once

namespace qor::windowWidth
{
/** The editor's width in pixels: designed at 1100, resizable from 0.6 to 1.6 of it. The
    window-size file accepts a stored width only within these limits. */
inline constexpr int design = 1100, minimum = 660, maximum = 1760;
} // namespace qor::windowWidth
