/*
 * Flattens a bench's scene into one vector of 64-bit words that Take fills in a fixed order:
 * switches first, then each object, then the filings. Booleans become 0 or 1, integers are
 * sign-extended and doubles keep their bit patterns, so equality of two snapshots is a plain
 * vector comparison. The counts written before the object and filing lists keep two differently
 * shaped scenes from producing the same sequence.
 */
#include "loop/SceneSnapshot.h"

#include "bench/MagnetBench.h"
#include "objects/BaseWire.h"
#include "objects/Compass.h"
#include "objects/MagneticObject.h"
#include "objects/UniformMagneticField.h"

#include <cstring>

void TSceneSnapshot::Add(double value)
{
    uint64_t bits = 0;
    static_assert(sizeof(bits) == sizeof(value));
    // Copying the bytes keeps the exact pattern, so 0.0 and -0.0 give different words.
    std::memcpy(&bits, &value, sizeof(bits));
    FKey.push_back(bits);
}

TSceneSnapshot TSceneSnapshot::Take(const TMagnetBench& MB, TPaintAreaSize area)
{
    TSceneSnapshot s;
    const auto& objects = MB.Objects();
    // About 20 numbers per object: one allocation for the usual scene.
    s.FKey.reserve(24 + objects.size() * 24 + MB.FilingPoints().size() * 2);

    s.Add(static_cast<int32_t>(area.Width));
    s.Add(static_cast<int32_t>(area.Height));
    s.Add(MB.MovementON());
    s.Add(MB.HasFieldMap());
    s.Add(MB.HasFieldLines());
    s.Add(MB.HasGrid());
    s.Add(MB.HasIronFilings());
    s.Add(MB.IsAddingFilings());
    s.Add(MB.IsRemovingFilings());
    s.Add(MB.HasUniformField());
    s.Add(MB.MouseDown());
    s.Add(MB.OMouseDown());
    s.Add(MB.NeedFocusRect());
    s.Add(MB.AddCompassesMode());
    s.Add(MB.ShowLabels());
    s.Add(MB.ProjectorColours());
    s.Add(MB.ProbeOn());
    // The probe's position is read only while the probe is on; the ProbeOn word written before it
    // keeps the key's layout unambiguous.
    if (MB.ProbeOn()) {
        s.Add(MB.ProbeX());
        s.Add(MB.ProbeY());
        s.Add(MB.ProbeInside());
    }

    s.Add(static_cast<uint64_t>(objects.size()));
    for (const auto& object : objects) {
        // The object's address stands for its identity, so two distinct objects in the same box
        // give different keys.
        s.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object.get())));
        s.Add(static_cast<int32_t>(object->Kind()));
        s.Add(object->Left());
        s.Add(object->Top());
        s.Add(object->Width());
        s.Add(object->Height());
        s.Add(object->Selected());
        if (object->IsCompass()) {
            const auto* compass = static_cast<const TCompass*>(object.get());
            s.Add(compass->Vx());
            s.Add(compass->Vy());
            s.Add(compass->FieldStrength());
            // A compass adds its needle and none of the source fields below.
            continue;
        }
        TMagneticObject* source = object->AsMagnetic();
        // Objects that are neither a compass nor a source add only their box and selection.
        if (source == nullptr) {
            continue;
        }
        s.Add(source->Rotation());
        s.Add(source->Cos());
        s.Add(source->Sin());
        s.Add(source->CentreX());
        s.Add(source->CentreY());
        s.Add(source->LeftFloat());
        s.Add(source->TopFloat());
        s.Add(source->RotationFloat());
        s.Add(source->VelocityX());
        s.Add(source->VelocityY());
        s.Add(source->AngularVelocity());
        s.Add(source->GetFieldStrength());
        s.Add(source->MagWidth());
        s.Add(source->MagHeight());
        s.Add(source->Flipped());
        s.Add(source->IsMagneticSource());
        switch (object->Kind()) {
        case TObjectKind::Wire:
        case TObjectKind::Coil:
        case TObjectKind::Motor:
            // The kind decides which cast is taken and which single field parameter follows.
            s.Add(static_cast<const TBaseWire*>(source)->Current());
            break;
        case TObjectKind::UniformField:
            s.Add(static_cast<const TUniformMagneticField*>(source)->FieldStrength());
            break;
        default:
            break;
        }
    }

    const auto& filings = MB.FilingPoints();
    s.Add(static_cast<uint64_t>(filings.size()));
    for (const TPoint& filing : filings) {
        s.Add(static_cast<int32_t>(filing.X));
        s.Add(static_cast<int32_t>(filing.Y));
    }
    return s;
}
