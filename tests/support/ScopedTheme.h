#pragma once

namespace qor::test
{
/** Sets the theme and the product's accents for one test and restores the theme after. */
class ScopedTheme
{
public:
    explicit ScopedTheme (bool light);
    ~ScopedTheme();

private:
    bool previous;
};
} // namespace qor::test
