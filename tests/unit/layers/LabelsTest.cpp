// Labels: the arrowheads and current symbols as pictures, where arrowheads go, and every sign
// checked against the physics of the exact field (the field a compass turns to), never against
// the flags it was drawn from. Bench axes: x to the right, y downwards, so a field circling
// anticlockwise on the screen points up (-y) to the right of its centre.
#include "BenchTestAccess.h"
#include "LayerTestSurface.h"

#include "bench/MagnetBench.h"
#include "layers/FieldArrows.h"
#include "layers/SourceLabels.h"
#include "objects/BaseWire.h"
#include "objects/Compass.h"
#include "objects/FieldTables.h"
#include "objects/MagneticObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double HalfTurn = 3.141592653589793;
constexpr TFColor Ink = MakeFColor(0, 0, 0);
constexpr TFColor RimColour = MakeFColor(255, 0, 0);

std::string Picture(const TFastDIB& bmp)
{
    std::string out;
    for (int y = 0; y < bmp.AbsHeight(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            const TFColor p = At(bmp, x, y);
            out += p == WhitePixel ? '.' : p == Ink ? '#' : p == RimColour ? 'o' : '?';
        }
        out += '\n';
    }
    return out;
}

struct TVec {
    double X = 0.0;
    double Y = 0.0;
};

TVec Field(TMagnetBench& bench, double x, double y)
{
    TVec f;
    bench.GetOverallCurrentFieldVector(x, y, f.X, f.Y);
    return f;
}

double Dot(TVec a, TVec b) { return a.X * b.X + a.Y * b.Y; }

TVec Unit(TVec v)
{
    const double length = std::sqrt(Dot(v, v));
    return TVec{v.X / length, v.Y / length};
}

const TSourceLabel* Find(const std::vector<TSourceLabel>& labels, TLabelKind kind)
{
    for (const TSourceLabel& label : labels) {
        if (label.Kind == kind) {
            return &label;
        }
    }
    return nullptr;
}

class Labels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureStartupTables(); }
};

} // namespace

TEST(FieldArrows, ArrowheadPictures)
{
    // A 12-pixel arrowhead, 5 to either side at its notched back, centred on pixel (7, 7): the
    // tip 6 pixels ahead, the back corners 6 behind.
    struct Case {
        double Ux, Uy;
        int Rim;
        std::string Expected;
    };
    const Case cases[] = {
        {1.0, 0.0, 0,
         "...............\n"
         "...............\n"
         ".#.............\n"
         "..##...........\n"
         "...###.........\n"
         "...######......\n"
         "....#######....\n"
         "....##########.\n"
         "....#######....\n"
         "...######......\n"
         "...###.........\n"
         "..##...........\n"
         ".#.............\n"
         "...............\n"
         "...............\n"},
        // Pointing up the screen (-y), with a one-pixel rim.
        {0.0, -1.0, 1,
         "......ooo......\n"
         "......o#o......\n"
         "......o#o......\n"
         ".....oo#oo.....\n"
         ".....o###o.....\n"
         "....oo###oo....\n"
         "....o#####o....\n"
         "....o#####o....\n"
         "...oo#####oo...\n"
         "...o#######o...\n"
         "..oo#######oo..\n"
         "..o###ooo###o..\n"
         ".oo#ooo.ooo#oo.\n"
         ".o#oo.....oo#o.\n"
         ".ooo.......ooo.\n"},
    };
    for (const Case& c : cases) {
        auto bmp = MakeSurface(15, 15);
        DrawArrowhead(*bmp, TArrowhead{7.0, 7.0, c.Ux, c.Uy},
                      TArrowStyle{12.0, 5.0, Ink, RimColour, c.Rim});
        EXPECT_EQ(Picture(*bmp), c.Expected) << c.Ux << ", " << c.Uy;
    }
}

TEST(FieldArrows, PlacedAlongLinesAndPointingAlongTheField)
{
    // Lines drawn left to right on a 400 x 200 frame in a field that points left, so every
    // arrowhead points against the order of the vertices.
    const TFieldAt leftwards = [](double, double, double& fx, double& fy) {
        fx += -2.0;
        fy += 0.0;
    };
    struct Case {
        const char* What;
        std::vector<std::vector<TPoint>> Lines;
        std::vector<TVec> Expected; // centres
    };
    const Case cases[] = {
        {"at 60 pixels and every 150 after",
         {{{20, 100}, {200, 100}, {380, 100}}},
         {{80, 100}, {230, 100}, {380, 100}}},
        {"a neighbouring line's arrowheads closer than the gap are left out",
         {{{20, 100}, {380, 100}}, {{20, 130}, {380, 130}}, {{20, 150}, {380, 150}}},
         {{80, 100}, {230, 100}, {380, 100}, {80, 150}, {230, 150}, {380, 150}}},
        {"not within 10 pixels of the frame's edge",
         {{{-50, 5}, {450, 5}}, {{340, 60}, {399, 60}, {399, 100}}},
         {{}, {}}},
        {"the length runs on over the vertices of a polyline",
         {{{0, 50}, {30, 50}, {30, 80}, {100, 80}}},
         {{30, 80}}},
    };
    for (const Case& c : cases) {
        TDrawnLines lines;
        for (const auto& line : c.Lines) {
            lines.Vertices.insert(lines.Vertices.end(), line.begin(), line.end());
            lines.Sizes.push_back(static_cast<int>(line.size()));
        }
        std::vector<TArrowhead> arrows;
        PlaceLineArrowheads(lines, 400, 200, leftwards, nullptr, arrows);
        std::vector<TVec> expected;
        for (const TVec& e : c.Expected) {
            if (e.X != 0.0 || e.Y != 0.0) {
                expected.push_back(e);
            }
        }
        ASSERT_EQ(arrows.size(), expected.size()) << c.What;
        for (size_t i = 0; i < arrows.size(); ++i) {
            EXPECT_DOUBLE_EQ(arrows[i].X, expected[i].X) << c.What;
            EXPECT_DOUBLE_EQ(arrows[i].Y, expected[i].Y) << c.What;
            EXPECT_EQ(arrows[i].Ux, -1.0) << c.What;
            EXPECT_EQ(arrows[i].Uy, 0.0) << c.What;
        }
    }

    // Blocked places and places without a field get none.
    TDrawnLines line;
    line.Vertices = {{20, 100}, {380, 100}};
    line.Sizes = {2};
    std::vector<TArrowhead> arrows;
    PlaceLineArrowheads(line, 400, 200, leftwards, [](double x, double) { return x < 100.0; }, arrows);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].X, 230.0);
    arrows.clear();
    PlaceLineArrowheads(line, 400, 200, [](double, double, double&, double&) {}, nullptr, arrows);
    EXPECT_TRUE(arrows.empty());
}

TEST_F(Labels, ArrowheadsOnFieldLinesPointAlongTheExactField)
{
    // Whatever direction each line was traced in, its arrowheads lie on it and point along the
    // field at their centres.
    const struct {
        const char* What;
        void (*Build)(TMagnetBench&);
    } scenes[] = {
        {"magnet", [](TMagnetBench& b) { b.AddMagnet(300, 200, 0.6); }},
        {"wire and flipped wire",
         [](TMagnetBench& b) {
             b.AddWire(220, 200, false);
             b.AddWire(380, 200, true);
         }},
        {"coil in a uniform field",
         [](TMagnetBench& b) {
             b.AddSolonoid(300, 200, 2.0);
             b.ToggleUniformField(0.1);
         }},
    };
    for (const auto& scene : scenes) {
        TMagnetBench bench;
        scene.Build(bench);
        bench.SetHasFieldLines(true);
        bench.SetShowLabels(true);
        auto bmp = MakeSurface(600, 400);
        bench.DrawBitmap(*bmp, 20.0, false);
        const TDrawnLines& lines = TMagnetBenchTestAccess::DrawnLines(bench);
        std::vector<TArrowhead> arrows;
        PlaceLineArrowheads(
            lines, 600, 400,
            [&](double x, double y, double& fx, double& fy) { bench.GetOverallCurrentFieldVector(x, y, fx, fy); },
            nullptr, arrows);
        ASSERT_GE(arrows.size(), 6u) << scene.What;
        for (const TArrowhead& arrow : arrows) {
            const TVec f = Unit(Field(bench, arrow.X, arrow.Y));
            EXPECT_GT(Dot(f, TVec{arrow.Ux, arrow.Uy}), 0.999999) << scene.What << " at " << arrow.X << ", " << arrow.Y;
            // On a drawn segment: within a pixel of it.
            double nearest = 1e9;
            size_t start = 0;
            for (const int size : lines.Sizes) {
                for (int i = 0; i + 1 < size; ++i) {
                    const TPoint a = lines.Vertices[start + static_cast<size_t>(i)];
                    const TPoint b = lines.Vertices[start + static_cast<size_t>(i) + 1];
                    const TVec ab{double(b.X - a.X), double(b.Y - a.Y)};
                    const TVec ap{arrow.X - a.X, arrow.Y - a.Y};
                    const double t = std::clamp(Dot(ap, ab) / std::max(Dot(ab, ab), 1e-12), 0.0, 1.0);
                    const TVec d{ap.X - t * ab.X, ap.Y - t * ab.Y};
                    nearest = std::min(nearest, std::sqrt(Dot(d, d)));
                }
                start += static_cast<size_t>(size);
            }
            EXPECT_LT(nearest, 1e-9) << scene.What;
        }
    }
}

TEST_F(Labels, NorthIsWhereTheFieldLeavesAMagnet)
{
    for (const double rotation : {0.0, 0.7, HalfTurn / 2.0, 2.5, HalfTurn, 4.4, 6.0}) {
        TMagnetBench bench;
        bench.AddMagnet(300, 300, rotation);
        TMagneticObject& magnet = *bench.Objects()[0]->AsMagnetic();
        std::vector<TSourceLabel> labels;
        SourceLabels(magnet, labels);
        ASSERT_EQ(labels.size(), 2u);
        const TVec centre{magnet.CentreX(), magnet.CentreY()};
        for (const TSourceLabel& label : labels) {
            ASSERT_TRUE(label.Kind == TLabelKind::North || label.Kind == TLabelKind::South);
            // The label lies on the magnet, towards one end; beyond that end the field points
            // outwards at N and inwards at S.
            const TVec outward = Unit(TVec{label.X - centre.X, label.Y - centre.Y});
            EXPECT_NEAR(std::hypot(label.X - centre.X, label.Y - centre.Y), 36.0, 1e-9);
            for (const double beyond : {65.0, 80.0, 150.0}) {
                const TVec f = Field(bench, centre.X + beyond * outward.X, centre.Y + beyond * outward.Y);
                const double along = Dot(f, outward);
                if (label.Kind == TLabelKind::North) {
                    EXPECT_GT(along, 0.0) << rotation << " at " << beyond;
                } else {
                    EXPECT_LT(along, 0.0) << rotation << " at " << beyond;
                }
            }
        }
        EXPECT_NE(labels[0].Kind, labels[1].Kind);
    }
}

TEST_F(Labels, CompassNorthPointsAlongTheFieldTowardsSouth)
{
    // A compass beyond a magnet's S end: the red (north) end of its painted needle points along
    // the field, towards the magnet, whose S label lies on that side.
    for (const double rotation : {0.0, 1.1, HalfTurn}) {
        TMagnetBench bench;
        bench.AddMagnet(200, 200, rotation);
        TMagneticObject& magnet = *bench.Objects()[0]->AsMagnetic();
        std::vector<TSourceLabel> labels;
        SourceLabels(magnet, labels);
        const TSourceLabel* south = Find(labels, TLabelKind::South);
        ASSERT_NE(south, nullptr);
        const TVec towardsSouth = Unit(TVec{south->X - magnet.CentreX(), south->Y - magnet.CentreY()});
        const double cx = magnet.CentreX() + 110.0 * towardsSouth.X;
        const double cy = magnet.CentreY() + 110.0 * towardsSouth.Y;
        bench.AddCompass(static_cast<int32_t>(std::lround(cx)), static_cast<int32_t>(std::lround(cy)));
        const TExperimentalObject& compass = *bench.Objects()[1];
        auto bmp = MakeSurface(400, 400);
        const_cast<TExperimentalObject&>(compass).Paint(*bmp);
        double sx = 0.0;
        double sy = 0.0;
        int n = 0;
        for (int y = compass.Top(); y < compass.Top() + compass.Height(); ++y) {
            for (int x = compass.Left(); x < compass.Left() + compass.Width(); ++x) {
                const TFColor p = At(*bmp, x, y);
                if (p.r > 200 && p.g < 80 && p.b < 80) {
                    sx += x + 0.5;
                    sy += y + 0.5;
                    ++n;
                }
            }
        }
        ASSERT_GT(n, 5);
        const TVec red{sx / n - (compass.Left() + 16.0), sy / n - (compass.Top() + 16.0)};
        const TVec f = Field(bench, compass.Left() + 15.0, compass.Top() + 15.0);
        EXPECT_GT(Dot(Unit(red), Unit(f)), 0.9) << rotation;
        EXPECT_GT(Dot(Unit(red), TVec{-towardsSouth.X, -towardsSouth.Y}), 0.9) << rotation;
    }
}

TEST_F(Labels, DotInACircleIsACurrentWhoseFieldCirclesAnticlockwise)
{
    // Around a current out of the page the field runs anticlockwise on the screen: up (-y) to its
    // right, left (-x) above it, down (+y) to its left and right (+x) below it.
    for (const bool flipped : {false, true}) {
        TMagnetBench bench;
        bench.AddWire(200, 200, flipped);
        TMagneticObject& wire = *bench.Objects()[0]->AsMagnetic();
        std::vector<TSourceLabel> labels;
        SourceLabels(wire, labels);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_DOUBLE_EQ(labels[0].X, wire.CentreX());
        EXPECT_DOUBLE_EQ(labels[0].Y, wire.CentreY());
        const bool out = labels[0].Kind == TLabelKind::CurrentOut;
        EXPECT_TRUE(out || labels[0].Kind == TLabelKind::CurrentIn);
        const struct {
            double Dx, Dy;
            TVec Anticlockwise;
        } around[] = {{30, 0, {0, -1}}, {0, -30, {-1, 0}}, {-30, 0, {0, 1}}, {0, 30, {1, 0}}};
        for (const auto& a : around) {
            const TVec f = Unit(Field(bench, wire.CentreX() + a.Dx, wire.CentreY() + a.Dy));
            EXPECT_NEAR(Dot(f, a.Anticlockwise), out ? 1.0 : -1.0, 1e-12) << flipped << " " << a.Dx << "," << a.Dy;
        }
    }
}

TEST_F(Labels, CoilNorthFollowsTheRightHandRuleAndTheField)
{
    // Seen from the side, a coil is two conductors: the current comes out of the page at one and
    // goes in at the other. Curl the right hand's fingers along the current: with the current
    // out at the right and in at the left (x right, y down on the screen, z out of the page),
    // the loop's moment, the thumb, points down the screen. In general, for u from the cross to
    // the dot, the thumb points along u turned a quarter clockwise on the screen: (-u.y, u.x).
    // N is the face the thumb points out of, and the field leaves the coil there.
    for (const bool motor : {false, true}) {
        for (const double rotation : {0.0, 0.5, HalfTurn / 2.0, 2.8, HalfTurn, 4.0, 5.5}) {
            for (const bool flipped : {false, true}) {
                TMagnetBench bench;
                if (motor) {
                    bench.AddMotor(300, 300);
                } else {
                    bench.AddSolonoid(300, 300, 0.0);
                }
                TMagneticObject& coil = *bench.Objects()[0]->AsMagnetic();
                coil.SetRotation(rotation); // the motor's commutator sets its current from this
                if (!motor) {
                    static_cast<TBaseWire&>(coil).SetIsFlipped(flipped);
                } else if (flipped) {
                    continue;
                }
                std::vector<TSourceLabel> labels;
                SourceLabels(coil, labels);
                ASSERT_EQ(labels.size(), 4u);
                const TSourceLabel* out = Find(labels, TLabelKind::CurrentOut);
                const TSourceLabel* in = Find(labels, TLabelKind::CurrentIn);
                const TSourceLabel* north = Find(labels, TLabelKind::North);
                const TSourceLabel* south = Find(labels, TLabelKind::South);
                ASSERT_TRUE(out && in && north && south);
                const std::string what = std::string(motor ? "motor" : "coil") + " at " + std::to_string(rotation) +
                                         (flipped ? " flipped" : "");

                // Each cross-section's field circles it the way its symbol says (anticlockwise on
                // the screen around the dot): 12 pixels further out from the coil's middle.
                const TVec centre{coil.CentreX(), coil.CentreY()};
                for (const TSourceLabel* section : {out, in}) {
                    const TVec radial = Unit(TVec{section->X - centre.X, section->Y - centre.Y});
                    const TVec p{section->X + 12.0 * radial.X, section->Y + 12.0 * radial.Y};
                    const TVec f = Field(bench, p.X, p.Y);
                    const double z = radial.X * f.Y - radial.Y * f.X;
                    EXPECT_EQ(z < 0.0, section == out) << what;
                }

                const TVec u{out->X - in->X, out->Y - in->Y};
                const TVec thumb = Unit(TVec{-u.Y, u.X});
                EXPECT_GT(Dot(TVec{north->X - centre.X, north->Y - centre.Y}, thumb), 25.0) << what;
                EXPECT_LT(Dot(TVec{south->X - centre.X, south->Y - centre.Y}, thumb), -25.0) << what;
                // The field on the axis runs along the thumb, through the coil and out of its N face.
                for (const double at : {-60.0, 0.0, 60.0}) {
                    const TVec f = Unit(Field(bench, centre.X + at * thumb.X, centre.Y + at * thumb.Y));
                    EXPECT_GT(Dot(f, thumb), 0.99) << what << " at " << at;
                }
            }
        }
    }
}

TEST_F(Labels, UniformFieldEdgeArrowheadsPointAlongTheField)
{
    for (const bool flipped : {false, true}) {
        TMagnetBench bench;
        bench.ToggleUniformField(0.1);
        if (flipped) {
            bench.FlipUniformField();
        }
        std::vector<TArrowhead> arrows;
        PlaceEdgeArrowheads(
            300, 200, [&](double x, double y, double& fx, double& fy) { bench.GetOverallCurrentFieldVector(x, y, fx, fy); },
            arrows);
        // Two edges, 200 / 90 = 2 rows each, centred: y = 55 and 145.
        ASSERT_EQ(arrows.size(), 4u);
        const double expectedX[] = {14, 14, 285, 285};
        const double expectedY[] = {55, 145, 55, 145};
        for (size_t i = 0; i < arrows.size(); ++i) {
            EXPECT_EQ(arrows[i].X, expectedX[i]);
            EXPECT_EQ(arrows[i].Y, expectedY[i]);
            EXPECT_EQ(arrows[i].Ux, flipped ? -1.0 : 1.0);
            EXPECT_EQ(arrows[i].Uy, 0.0);
        }
    }
}

TEST(SourceLabelPictures, DotAndCross)
{
    // Radius 9 centred on (9, 9), a two-pixel ring: the dot (out of the page) in red and the cross
    // (into it) in blue, on a white disc; '-' is the untouched background.
    const struct {
        TLabelKind Kind;
        TFColor Colour;
        std::string Expected;
    } cases[] = {
        {TLabelKind::CurrentOut, MakeFColor(220, 0, 0),
         "-------####-------\n"
         "----##########----\n"
         "---####....####---\n"
         "--###........###--\n"
         "-###..........###-\n"
         "-##............##-\n"
         "-##.....##.....##-\n"
         "##.....####.....##\n"
         "##....######....##\n"
         "##....######....##\n"
         "##.....####.....##\n"
         "-##.....##.....##-\n"
         "-##............##-\n"
         "-###..........###-\n"
         "--###........###--\n"
         "---####....####---\n"
         "----##########----\n"
         "-------####-------\n"},
        {TLabelKind::CurrentIn, MakeFColor(0, 0, 230),
         "-------####-------\n"
         "----##########----\n"
         "---####....####---\n"
         "--###........###--\n"
         "-###..........###-\n"
         "-##..##....##..##-\n"
         "-##..###..###..##-\n"
         "##....######....##\n"
         "##.....####.....##\n"
         "##.....####.....##\n"
         "##....######....##\n"
         "-##..###..###..##-\n"
         "-##..##....##..##-\n"
         "-###..........###-\n"
         "--###........###--\n"
         "---####....####---\n"
         "----##########----\n"
         "-------####-------\n"},
    };
    const TFColor background = MakeFColor(9, 9, 9);
    for (const auto& c : cases) {
        auto bmp = MakeSurface(18, 18, background);
        TSourceLabel label;
        label.Kind = c.Kind;
        label.X = 9.0;
        label.Y = 9.0;
        label.Radius = 9;
        DrawSourceLabel(*bmp, label, false);
        std::string picture;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 18; ++x) {
                const TFColor p = At(*bmp, x, y);
                picture += p == background ? '-' : p == WhitePixel ? '.' : p == c.Colour ? '#' : '?';
            }
            picture += '\n';
        }
        EXPECT_EQ(picture, c.Expected);
    }
}

TEST_F(Labels, SwitchingLabelsOnRedrawsTheCachedFieldLines)
{
    // A still frame reuses the cached field layers only when they were drawn from the same
    // inputs; labels put arrowheads on the lines, so switching them on must draw the layers anew.
    TMagnetBench bench;
    bench.AddMagnet(150, 100, 0.0);
    bench.SetHasFieldLines(true);
    auto before = MakeSurface(300, 200);
    bench.DrawBitmap(*before, 20.0, false);
    bench.DrawBitmap(*before, 20.0, false);
    bench.SetShowLabels(true);
    auto withLabels = MakeSurface(300, 200);
    bench.DrawBitmap(*withLabels, 20.0, false);

    TMagnetBench fresh;
    fresh.AddMagnet(150, 100, 0.0);
    fresh.SetHasFieldLines(true);
    fresh.SetShowLabels(true);
    auto expected = MakeSurface(300, 200);
    fresh.DrawBitmap(*expected, 20.0, false);
    EXPECT_NE(SurfaceHash(*before), SurfaceHash(*withLabels));
    EXPECT_EQ(SurfaceHash(*withLabels), SurfaceHash(*expected));

    bench.SetShowLabels(false);
    auto after = MakeSurface(300, 200);
    bench.DrawBitmap(*after, 20.0, false);
    EXPECT_EQ(SurfaceHash(*after), SurfaceHash(*before));
}
