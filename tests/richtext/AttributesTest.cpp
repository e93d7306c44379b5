#include "richtext/wxRichTextAttr.h"

#include <gtest/gtest.h>

using namespace vellomy;

TEST(Placeholder, Builds)
{
    EXPECT_EQ(wxRichTextAttr().GetFontSize(), 12);
}
