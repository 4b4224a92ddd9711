// The field probe reads the exact field of the scene at a point. Expected values are worked out by
// hand from the field models: the uniform field's 0.1 along x; a wire's S x I (dy, -dx) / r^3 with
// S x I = 1000, anticlockwise on the screen; two equal magnets side by side, whose x parts cancel
// at the point midway between them and whose y parts add up to twice the 0.41763 one of them gives
// 100 pixels to its side; two magnets with like poles facing, whose fields cancel midway.
#include "bench/MagnetBench.h"
#include "bench/ProbeReadout.h"
#include "objects/Compass.h"
#include "objects/ExperimentalObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

TEST(FieldProbe, UniformFieldReadsItsStrengthAlongXEverywhere)
{
    TMagnetBench bench;
    bench.ToggleUniformField(0.1);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {376.0, 303.0}, {-5000.0, 12345.5}}) {
        const TFieldReading reading = bench.ReadField(x, y);
        EXPECT_EQ(reading.Bx, 0.1);
        EXPECT_EQ(reading.By, 0.0);
        EXPECT_EQ(reading.Strength, 0.1);
        EXPECT_EQ(FieldDirectionDegrees(reading.Bx, reading.By), 0);
    }
    bench.FlipUniformField();
    const TFieldReading flipped = bench.ReadField(10.0, 10.0);
    EXPECT_EQ(flipped.Bx, -0.1);
    EXPECT_EQ(flipped.Strength, 0.1);
    EXPECT_EQ(FieldDirectionDegrees(flipped.Bx, flipped.By), 180);
}

TEST(FieldProbe, WireFieldFollowsTheInverseDistanceLawAnticlockwise)
{
    // A wire added at (200, 200) has the box 190..211 (side 21), so its centre is (200.5, 200.5).
    struct TCase {
        double Dx, Dy;       // offset of the probe from the wire's centre
        bool Flipped;
        double Bx, By;       // 1000 (dy, -dx) / r^3, negated when flipped
        double Strength;     // 1000 / r^2
        int Degrees;         // on the screen, anticlockwise from the right
    };
    const TCase cases[] = {
        {30.0, 40.0, false, 0.32, -0.24, 0.4, 37},    // below right: to the right and up
        {-10.0, 0.0, false, 0.0, 10.0, 10.0, 270},    // left: down
        {10.0, 0.0, false, 0.0, -10.0, 10.0, 90},     // right: up
        {0.0, -20.0, false, -2.5, 0.0, 2.5, 180},     // above: to the left
        {30.0, 40.0, true, -0.32, 0.24, 0.4, 217},    // reversed current
        {6.0, 0.0, false, 0.0, 0.0, 0.0, -1},         // within 7 pixels: cut off
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dx) + ", " + std::to_string(c.Dy) + (c.Flipped ? " flipped" : ""));
        TMagnetBench bench;
        bench.AddWire(200, 200, c.Flipped);
        const TFieldReading reading = bench.ReadField(200.5 + c.Dx, 200.5 + c.Dy);
        EXPECT_NEAR(reading.Bx, c.Bx, 1e-15);
        EXPECT_NEAR(reading.By, c.By, 1e-15);
        EXPECT_NEAR(reading.Strength, c.Strength, 1e-14);
        EXPECT_EQ(FieldDirectionDegrees(reading.Bx, reading.By), c.Degrees);
    }
}

TEST(FieldProbe, SymmetricPointsBetweenTwoEqualMagnets)
{
    {
        // Side by side, both upright: midway the x parts cancel and the y parts add.
        TMagnetBench bench;
        bench.AddMagnet(300, 300, 0.0);
        bench.AddMagnet(500, 300, 0.0);
        const TFieldReading reading = bench.ReadField(400.0, 300.0);
        EXPECT_NEAR(reading.Bx, 0.0, 1e-15);
        EXPECT_NEAR(reading.By, 2 * 0.41763, 2e-5);
        EXPECT_EQ(FieldDirectionDegrees(reading.Bx, reading.By), 270);
    }
    {
        // In line with like poles facing (the second turned by half a turn): nothing midway.
        TMagnetBench bench;
        bench.AddMagnet(400, 200, 0.0);
        bench.AddMagnet(400, 400, std::numbers::pi);
        const TFieldReading reading = bench.ReadField(400.0, 300.0);
        EXPECT_LT(reading.Strength, 1e-12);
    }
}

// The probe reads what a compass at that point turns to.
TEST(FieldProbe, ReadsTheFieldACompassFeels)
{
    TMagnetBench bench;
    bench.AddMagnet(300, 300, 0.7);
    bench.AddWire(420, 260, true);
    bench.AddCompass(380, 340);
    const TExperimentalObject& compass = *bench.Objects().back();
    const TFieldReading reading = bench.ReadField(compass.Left() + 15, compass.Top() + 15);
    ASSERT_GT(reading.Strength, 0.0);
    const auto& needle = static_cast<const TCompass&>(compass);
    EXPECT_NEAR(needle.Vx(), reading.Bx / reading.Strength, 1e-15);
    EXPECT_NEAR(needle.Vy(), reading.By / reading.Strength, 1e-15);
}

TEST(FieldProbe, ReadoutWordsStrengthAndDirection)
{
    const std::pair<double, const char*> strengths[] = {
        {0.1, "0.100"},     {0.41763, "0.418"}, {20.408, "20.4"},      {1000.0, "1000"},
        {0.0039841, "0.00398"}, {2.125, "2.12"}, {0.000123456, "0.000123"}, {0.0, "0"},
        {999.5, "1000"},    {1e7, ">999999"},
    };
    for (const auto& [value, text] : strengths) {
        EXPECT_EQ(FormatFieldStrength(value), text) << value;
    }
    struct TDirection {
        double Bx, By;
        int Degrees;
    };
    const TDirection directions[] = {
        {1.0, 0.0, 0}, {0.0, -1.0, 90}, {-1.0, 0.0, 180}, {0.0, 1.0, 270}, {1.0, -1.0, 45},
        {-1.0, 1e-300, 180}, {1.0, 1e-300, 0}, {0.0, 0.0, -1},
    };
    for (const TDirection& d : directions) {
        EXPECT_EQ(FieldDirectionDegrees(d.Bx, d.By), d.Degrees) << d.Bx << ", " << d.By;
    }
    const TProbeReadout readout = MakeProbeReadout(0.32, -0.24, 0.4);
    EXPECT_EQ(readout.Strength, "B = 0.400");
    EXPECT_EQ(readout.Direction, "37\u00B0");
    EXPECT_EQ(MakeProbeReadout(0.0, 0.0, 0.0).Direction, "-");
}
