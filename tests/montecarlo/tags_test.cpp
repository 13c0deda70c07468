// Distribution tags and the tag at the end of the dialog's heading.
#include "montecarlo/tags.h"

#include <gtest/gtest.h>

#include <string>

namespace zemlo::montecarlo {
namespace {

const std::string kDash = std::string("{") + kEnDash + "}";

TEST(DistrTag, Texts) {
    struct Case {
        std::int16_t code;
        float cov;
        std::string tag;
    };
    const Case cases[] = {
        {1, 0.1f, "{N10}"},
        {3, 0.25f, "{W25}"},
        {2, 0.125f, "{L12}"}, // 12.5 rounds to the even 12
        {4, 0.135f, "{E14}"}, // 13.5 rounds to the even 14
        {5, 1.0f, "{U100}"},
        {1, 0.01f, "{N1}"},
        {-1, 0.3f, "{C}"},
        {0, 0.3f, kDash},
        {6, 0.1f, ""},
        {-2, 0.1f, ""},
        // A C.O.V. read from a damaged file, beyond a 16-bit percentage, is
        // shown as it is instead of ending the page's drawing in an overflow.
        {1, 1500.1f, "{N150010}"},
        {2, -1e30f, "{L-1E+32}"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DistrTag(c.code, c.cov), c.tag) << "code " << c.code << " cov " << c.cov;
    }
    EXPECT_EQ(kDash, "{\u2013}");
}

TEST(SetDistrCaption, ReplacesTheTrailingTag) {
    model::DistrDialog dialog;
    dialog.cov = 0.15f;
    const std::string heading = "Variability of the Fracture Toughness,  KIc: " + kDash;

    std::string caption = heading;
    SetDistrCaption(caption, 2, dialog);
    EXPECT_EQ(caption, "Variability of the Fracture Toughness,  KIc: {N15}");

    caption = heading;
    SetDistrCaption(caption, 0, dialog);
    EXPECT_EQ(caption, "Variability of the Fracture Toughness,  KIc: {C}");

    // Back from a letter tag to the en dash; a brace earlier in the text stays.
    caption = "Paris constant {x} C: {W25}";
    SetDistrCaption(caption, 1, dialog);
    EXPECT_EQ(caption, "Paris constant {x} C: " + kDash);

    // An unknown option only removes the tag.
    caption = "Kt: {N10}";
    SetDistrCaption(caption, 9, dialog);
    EXPECT_EQ(caption, "Kt: ");
}

} // namespace
} // namespace zemlo::montecarlo
