/*
 * Checks a bench against the invariants the header lists and returns whether all of them hold.
 * CheckBenchInvariants walks the object list once, checking each box and then, by kind, each
 * source's or compass's numbers; a second pass checks centres against the last drawn size. It then
 * checks that the grabbed object is on the list, and the filings' count and range. Each check
 * reports into one TInvariantReport, which keeps only the first failure's line, so the order of
 * the checks decides which failure is named.
 */
#include "bench/Invariants.h"

#include "bench/MagnetBench.h"
#include "objects/BaseWire.h"
#include "objects/Compass.h"
#include "objects/MagneticObject.h"
#include "objects/UniformMagneticField.h"

#include <cmath>
#include <cstdio>

namespace {

// Collects the first failure; later checks still run but report nothing.
class TInvariantReport {
public:
    // `failure` may be null; only the verdict is kept then.
    explicit TInvariantReport(std::string* failure) : FFailure(failure) {}

    bool Ok() const { return FOk; }

    // A negative index leaves the object part out of the line; %.17g prints enough digits to tell
    // any two doubles apart.
    void Fail(const char* what, long long index, double value)
    {
        if (!FOk) {
            return;
        }
        FOk = false;
        if (FFailure != nullptr) {
            char line[256];
            if (index >= 0) {
                std::snprintf(line, sizeof line, "%s (object %lld): %.17g", what, index, value);
            } else {
                std::snprintf(line, sizeof line, "%s: %.17g", what, value);
            }
            *FFailure = line;
        }
    }

    void Finite(const char* what, long long index, double value)
    {
        if (!std::isfinite(value)) {
            Fail(what, index, value);
        }
    }

    // Finite and within [lo, hi].
    void Within(const char* what, long long index, double value, double lo, double hi)
    {
        // Written as a negation so that a NaN, for which every comparison is false, fails too;
        // infinities fall outside any finite range.
        if (!(value >= lo && value <= hi)) {
            Fail(what, index, value);
        }
    }

private:
    std::string* FFailure;
    bool FOk = true;
};

constexpr double CoordinateLimit = BenchCoordinateLimit;
// A centre lies within its box, so within the coordinate limit plus one side.
constexpr double CentreLimit = CoordinateLimit + BenchSideLimit;

// The sides start at 0, so a negative width or height fails as well.
void CheckBox(TInvariantReport& report, long long index, const TExperimentalObject& object)
{
    report.Within("box left out of range", index, object.Left(), -CoordinateLimit, CoordinateLimit);
    report.Within("box top out of range", index, object.Top(), -CoordinateLimit, CoordinateLimit);
    report.Within("box width out of range", index, object.Width(), 0.0, BenchSideLimit);
    report.Within("box height out of range", index, object.Height(), 0.0, BenchSideLimit);
}

void CheckSource(TInvariantReport& report, long long index, const TMagneticObject& source)
{
    report.Within("rotation outside [0, 2 pi]", index, source.Rotation(), 0.0, TwoPi);
    report.Within("cosine of the rotation", index, source.Cos(), -1.0, 1.0);
    report.Within("sine of the rotation", index, source.Sin(), -1.0, 1.0);
    report.Finite("fractional rotation", index, source.RotationFloat());
    report.Within("fractional left out of range", index, source.LeftFloat(), -CoordinateLimit, CoordinateLimit);
    report.Within("fractional top out of range", index, source.TopFloat(), -CoordinateLimit, CoordinateLimit);
    report.Within("centre x out of range", index, source.CentreX(), -CentreLimit, CentreLimit);
    report.Within("centre y out of range", index, source.CentreY(), -CentreLimit, CentreLimit);
    report.Finite("velocity x", index, source.VelocityX());
    report.Finite("velocity y", index, source.VelocityY());
    report.Finite("angular velocity", index, source.AngularVelocity());
    report.Finite("field strength", index, source.GetFieldStrength());
    report.Finite("mass", index, source.Mass());
    report.Finite("moment of inertia", index, source.MomentOfInertia());
    report.Finite("half width of the magnet rectangle", index, source.MagHalfWidth());
    report.Finite("half height of the magnet rectangle", index, source.MagHalfHeight());
    for (const TSeedPoint& seed : source.Seeds) {
        report.Finite("field-line seed x", index, seed.X);
        report.Finite("field-line seed y", index, seed.Y);
    }
    // Both lists of field-line ends get the same coordinate check.
    for (const auto* list : {&source.LinesEndingHere, &source.LinesEndingExternally}) {
        for (const TCulledPoint& end : *list) {
            report.Finite("field-line end x", index, end.X);
            report.Finite("field-line end y", index, end.Y);
        }
    }
    // Only wires, coils and motors carry a current, and only the uniform field has its own
    // strength; the static casts rest on Kind() naming the object's class.
    switch (source.Kind()) {
    case TObjectKind::Wire:
    case TObjectKind::Coil:
    case TObjectKind::Motor:
        report.Finite("current", index, static_cast<const TBaseWire&>(source).Current());
        break;
    case TObjectKind::UniformField:
        report.Finite("uniform field strength", index,
                      static_cast<const TUniformMagneticField&>(source).FieldStrength());
        break;
    default:
        break;
    }
}

void CheckCompass(TInvariantReport& report, long long index, const TCompass& compass)
{
    report.Finite("compass needle x", index, compass.Vx());
    report.Finite("compass needle y", index, compass.Vy());
    report.Finite("compass field strength", index, compass.FieldStrength());
    // A needle (0.6, 0.8) gives 1.0 and passes; a needle (0, 0) is off by 1 and fails. The negated
    // test also fails a NaN length.
    const double lengthSquared = compass.Vx() * compass.Vx() + compass.Vy() * compass.Vy();
    if (!(std::fabs(lengthSquared - 1.0) <= CompassUnitTolerance)) {
        report.Fail("compass needle not of unit length (squared length)", index, lengthSquared);
    }
}

} // namespace

bool CheckBenchInvariants(const TMagnetBench& bench, std::string* failure)
{
    TInvariantReport report(failure);
    const auto& objects = bench.Objects();
    // Starts true when nothing is grabbed, so the loop only has to find a match otherwise.
    bool senderFound = bench.MouseSender() == nullptr;
    for (size_t i = 0; i < objects.size(); ++i) {
        const TExperimentalObject& object = *objects[i];
        const auto index = static_cast<long long>(i);
        senderFound = senderFound || bench.MouseSender() == &object;
        CheckBox(report, index, object);
        if (const TMagneticObject* source = object.AsMagnetic()) {
            CheckSource(report, index, *source);
        } else if (object.IsCompass()) {
            CheckCompass(report, index, static_cast<const TCompass&>(object));
        }
    }
    const int32_t width = bench.LastDrawnWidth();
    const int32_t height = bench.LastDrawnHeight();
    // Before any frame has given the bench a size, both are 0 and no centre is checked.
    if (width > 0 && height > 0) {
        for (size_t i = 0; i < objects.size(); ++i) {
            const TExperimentalObject& object = *objects[i];
            // While a press carries the selection, the pointer may take it anywhere.
            const bool carried = bench.OMouseDown() && object.Selected();
            if (carried || object.PlacedOffBench() || TMagnetBench::CentreOnBench(object, width, height)) {
                continue;
            }
            // The x centre is recomputed in 64 bits only to name the axis: Left -50 and Width 20
            // give -40, reported as x. A centre with x inside [0, width] must have failed on y.
            const int64_t centreX = int64_t{object.Left()} + object.Width() / 2;
            const bool offSideways = centreX < 0 || centreX > width;
            report.Fail(offSideways ? "centre off the bench (x)" : "centre off the bench (y)", static_cast<long long>(i),
                        offSideways ? static_cast<double>(centreX)
                                    : static_cast<double>(int64_t{object.Top()} + object.Height() / 2));
        }
    }
    // Index -1 omits the object part, since no list entry matches.
    if (!senderFound) {
        report.Fail("the grabbed object is not on the bench", -1, 0.0);
    }

    const auto& filings = bench.FilingPoints();
    // Coordinates are checked for every filing even after a count failure, but only the first
    // failure is recorded.
    if (filings.size() > TMagnetBench::MaxFilings) {
        report.Fail("more filings than the cap", -1, static_cast<double>(filings.size()));
    }
    for (const TPoint& filing : filings) {
        report.Within("filing x out of range", -1, filing.X, -CoordinateLimit, CoordinateLimit);
        report.Within("filing y out of range", -1, filing.Y, -CoordinateLimit, CoordinateLimit);
    }
    return report.Ok();
}
