// The control table's geometry: at the smallest client size the window allows, and at larger
// ones, no two controls overlap, none overlaps the work area or leaves the window, and the toggles'
// "down" frames never touch.
#include "window/ControlTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

bool Overlap(const TLayoutRect& a, const TLayoutRect& b)
{
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// The gap between two rectangles (0 when they touch or overlap): the larger of the two axes' gaps.
int Gap(const TLayoutRect& a, const TLayoutRect& b)
{
    const int dx = std::max(b.X - (a.X + a.Width), a.X - (b.X + b.Width));
    const int dy = std::max(b.Y - (a.Y + a.Height), a.Y - (b.Y + b.Height));
    return std::max(0, std::max(dx, dy));
}

std::string Describe(const TLayoutRect& r)
{
    return std::to_string(r.X) + "," + std::to_string(r.Y) + " " + std::to_string(r.Width) + "x" +
           std::to_string(r.Height);
}

} // namespace

TEST(ControlLayout, NoControlsOverlapFromTheMinimumSizeUp)
{
    const TLayoutSize minimum = MinClientSize();
    // The old limit of 400 x 540 outer pixels must not shrink; the columns alone need less.
    EXPECT_GE(minimum.Width, 400);
    EXPECT_GE(minimum.Height, 500);
    const TLayoutSize sizes[] = {minimum,
                                 {minimum.Width + 1, minimum.Height},
                                 {StartClientWidth, StartClientHeight},
                                 {1920, 1080},
                                 {minimum.Width, 1080},
                                 {1920, minimum.Height}};
    for (const TLayoutSize size : sizes) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
        const TLayoutRect area = PlaceAnchored(WorkAreaStartRect, WorkAreaAnchors, size.Width, size.Height);
        EXPECT_GE(area.Width, MinWorkAreaWidth);
        EXPECT_GE(area.Height, MinWorkAreaHeight);
        const auto& table = ControlTable();
        for (size_t i = 0; i < table.size(); ++i) {
            const TLayoutRect a = PlaceAnchored(table[i].StartRect, table[i].Anchors, size.Width, size.Height);
            EXPECT_TRUE(a.X >= 0 && a.Y >= 0 && a.X + a.Width <= size.Width && a.Y + a.Height <= size.Height)
                << table[i].Name << " at " << Describe(a);
            EXPECT_FALSE(Overlap(a, area)) << table[i].Name << " over the work area";
            for (size_t j = i + 1; j < table.size(); ++j) {
                const TLayoutRect b = PlaceAnchored(table[j].StartRect, table[j].Anchors, size.Width, size.Height);
                EXPECT_FALSE(Overlap(a, b)) << table[i].Name << " " << Describe(a) << " and " << table[j].Name << " "
                                            << Describe(b);
            }
        }
    }
}

TEST(ControlLayout, ToggleNeighboursKeepAGapAndReverseLinesUpWithItsColumn)
{
    // A toggle that is down draws a frame on its own edge: neighbouring toggles need space
    // between them for the two frames not to touch.
    const auto& table = ControlTable();
    for (const TControlRow& a : table) {
        for (const TControlRow& b : table) {
            if (&a < &b && a.Kind == TControlKind::Toggle && b.Kind == TControlKind::Toggle && a.Column == b.Column &&
                a.Anchors == b.Anchors) {
                EXPECT_GE(Gap(a.StartRect, b.StartRect), 2) << a.Name << " and " << b.Name;
            }
        }
    }
    const TControlRow& reverse = ControlRow(TControlId::UniformFlipBtn);
    const TControlRow& uniform = ControlRow(TControlId::AddUniformField);
    EXPECT_EQ(reverse.Layout, uniform.Layout);
    EXPECT_EQ(reverse.StartRect.X, uniform.StartRect.X);
    EXPECT_EQ(reverse.StartRect.Width, uniform.StartRect.Width);
    EXPECT_EQ(reverse.StartRect.Height, uniform.StartRect.Height);
}
