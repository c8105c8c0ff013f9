#include "ui/FontMetrics.h"

#include "QorBinaryData.h"

#include <gtest/gtest.h>

#include <vector>

using qor::windowsHeightScale;

// GDI spans a Poppins font over usWinAscent + usWinDescent (1135 + 627), FreeType over the
// hhea ascender and descender (1050 + 350): Windows heights are raised by that ratio.
TEST (FontMetrics, WindowsHeightScaleOfEveryEmbeddedFace)
{
    const std::pair<const char*, int> faces[] = {
        { QorBinaryData::Poppins_400Regular_ttf, QorBinaryData::Poppins_400Regular_ttfSize },
        { QorBinaryData::Poppins_500Medium_ttf, QorBinaryData::Poppins_500Medium_ttfSize },
        { QorBinaryData::Poppins_700Bold_ttf, QorBinaryData::Poppins_700Bold_ttfSize },
    };

    for (const auto& [data, size] : faces)
        EXPECT_FLOAT_EQ (windowsHeightScale (data, (size_t) size), 1762.0f / 1400.0f);
}

TEST (FontMetrics, DataWithoutTheTablesLeavesHeightsAlone)
{
    const std::vector<unsigned char> empty, header (12, 0);
    EXPECT_EQ (windowsHeightScale (empty.data(), 0), 1.0f);
    EXPECT_EQ (windowsHeightScale (header.data(), header.size()), 1.0f);

    const auto* regular = QorBinaryData::Poppins_400Regular_ttf;
    EXPECT_EQ (windowsHeightScale (regular, 200), 1.0f) << "tables cut off";
}
