// Slow motion: at a divisor of 2 or 4 each motion step covers that fraction of the frame's time
// (bounded to 1 to 6 ticks first), so a frame at divisor d lasting t is, bit for bit, the step of a
// frame at full speed lasting t / d, or DoMotionStep of a d-th of the ticks of t.
#include "BenchTestAccess.h"
#include "bench/MagnetBench.h"
#include "objects/MagneticObject.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// A scene with every kind of motion: two magnets pulling together until they collide, a wire
// pushed across the uniform field, a coil turned by it and the motor spinning.
void BuildMovingScene(TMagnetBench& bench)
{
    bench.AddMagnet(250, 200, 0.0);
    bench.AddMagnet(250, 340, 0.0);
    bench.AddWire(520, 120, false);
    bench.AddSolonoid(560, 420, 0.4);
    bench.AddMotor(400, 480);
    bench.ToggleUniformField(0.1);
    TMagnetBenchTestAccess::SetLastDrawnSize(bench, 753, 606);
    bench.SetMovementON(true);
}

// Every motion quantity of every source, as bit patterns.
std::vector<uint64_t> MotionState(const TMagnetBench& bench)
{
    std::vector<uint64_t> state;
    for (const auto& object : bench.Objects()) {
        const TMagneticObject* s = object->AsMagnetic();
        if (s == nullptr) {
            continue;
        }
        state.push_back(static_cast<uint64_t>(static_cast<int64_t>(s->Left())));
        state.push_back(static_cast<uint64_t>(static_cast<int64_t>(s->Top())));
        for (const double v : {s->LeftFloat(), s->TopFloat(), s->Rotation(), s->RotationFloat(), s->VelocityX(),
                               s->VelocityY(), s->AngularVelocity()}) {
            state.push_back(std::bit_cast<uint64_t>(v));
        }
    }
    return state;
}

} // namespace

TEST(SlowMotion, AStepCoversTheDividedTime)
{
    struct TCase {
        int32_t Divisor;
        double FrameMs;     // the frame time the slowed bench is handed
        double FullSpeedMs; // a frame at full speed that takes the same step (0: none, bounded)
        double Ticks;       // the step's length in ticks
    };
    const TCase cases[] = {
        {2, 100.0, 50.0, 2.5},  {4, 100.0, 25.0, 1.25}, {2, 60.0, 30.0, 1.5}, {4, 120.0, 30.0, 1.5},
        // A frame of 20 ms or less still counts as one tick, and one of 120 ms or more as six, before
        // the division: at 60 frames a second, half speed is half a tick a frame.
        {2, 16.0, 0.0, 0.5},    {4, 16.0, 0.0, 0.25},   {4, 500.0, 0.0, 1.5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("divisor " + std::to_string(c.Divisor) + ", " + std::to_string(c.FrameMs) + " ms");
        TMagnetBench slowed;
        TMagnetBench stepped;
        TMagnetBench fullSpeed;
        for (TMagnetBench* bench : {&slowed, &stepped, &fullSpeed}) {
            BuildMovingScene(*bench);
        }
        slowed.SetTimeScaleDivisor(c.Divisor);
        for (int frame = 0; frame < 60; ++frame) {
            slowed.AdvanceScene(c.FrameMs);
            stepped.DoMotionStep(c.Ticks);
            if (c.FullSpeedMs > 0.0) {
                fullSpeed.AdvanceScene(c.FullSpeedMs);
            }
            ASSERT_EQ(MotionState(slowed), MotionState(stepped)) << "frame " << frame;
            if (c.FullSpeedMs > 0.0) {
                ASSERT_EQ(MotionState(slowed), MotionState(fullSpeed)) << "frame " << frame;
            }
        }
        // The scene did move, or the comparison would prove nothing.
        TMagnetBench still;
        BuildMovingScene(still);
        EXPECT_NE(MotionState(slowed), MotionState(still));
    }
}

TEST(SlowMotion, FullSpeedIsTheStepOfTheFrameTime)
{
    // Divisor 1, also after a slower speed: each frame is TickCountToTicks of its time.
    TMagnetBench bench;
    TMagnetBench reference;
    BuildMovingScene(bench);
    BuildMovingScene(reference);
    bench.SetTimeScaleDivisor(4);
    bench.SetTimeScaleDivisor(1);
    for (const double ms : {16.0, 33.0, 100.0, 250.0}) {
        bench.AdvanceScene(ms);
        reference.DoMotionStep(TMagnetBench::TickCountToTicks(ms));
        ASSERT_EQ(MotionState(bench), MotionState(reference)) << ms;
    }
    // Anything but 2 and 4 means full speed.
    for (const int32_t divisor : {0, 3, -4, 8}) {
        bench.SetTimeScaleDivisor(divisor);
        EXPECT_EQ(bench.TimeScaleDivisor(), 1) << divisor;
    }
}
