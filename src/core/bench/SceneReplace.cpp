// The bench takes a whole scene at once: opening a scene file and undoing a step (scenes/SceneFile).
// Runs where commands run: the user-interface thread inside the synchronized step, or a thread
// that owns the bench alone.
#include "bench/MagnetBench.h"

#include "objects/ExperimentalObject.h"
#include "objects/MagneticObject.h"

void TMagnetBench::ReplaceObjects(std::vector<std::unique_ptr<TExperimentalObject>> objects,
                                  std::vector<TPoint> filings)
{
    ForgetPress();
    FMouseDown = false;
    FNeedFocusRect = false;
    MO.clear();
    MO.reserve(objects.size());
    bool hasUniformField = false;
    for (auto& object : objects) {
        if (TMagneticObject* source = object->AsMagnetic()) {
            BindCallbacks(*source);
            hasUniformField = hasUniformField || source->IsUniformField();
        }
        NotePlacement(*object);
        MO.push_back(std::move(object));
    }
    FHasUniformField = hasUniformField;
    Filings = std::move(filings);
}
