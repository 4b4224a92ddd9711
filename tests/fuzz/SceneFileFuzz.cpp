// Fuzz target: the scene file reader. The input is the text of a scene file. A text the reader
// refuses must get one line that says why; a text it accepts must write back to a file that reads
// to the same scene and writes to the same bytes, and a small accepted scene is put on a bench,
// whose invariants must hold.
#include "FuzzSupport.h"

#include "scenes/SceneFile.h"
#include "support/WorkerPool.h"

#include <string>
#include <string_view>

namespace {

// Scenes of at most this many objects go on a bench of this size, and one frame is drawn; larger
// ones are read and written only.
constexpr size_t MaxObjectsOnBench = 24;
constexpr int32_t BenchWidth = 96;
constexpr int32_t BenchHeight = 64;

void Require(bool condition, const char* what, const std::string& detail)
{
    if (!condition) {
        std::fprintf(stderr, "scene file fuzz: %s\n%s\n", what, detail.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One worker: the runs stay repeatable while the fuzzer shares the machine.
    SetSharedWorkerThreadCount(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TSceneRecord scene;
    std::string error;
    if (!ReadSceneJson(text, scene, error)) {
        Require(!error.empty() && error.find('\n') == std::string::npos, "a refusal must be one line", error);
        return 0;
    }
    const std::string written = WriteSceneJson(scene, TSceneJsonForm::SceneFile);
    TSceneRecord again;
    Require(ReadSceneJson(written, again, error), "what was written does not read back", error + "\n" + written);
    Require(SameScene(scene, again), "the scene read back differs", written);
    Require(WriteSceneJson(again, TSceneJsonForm::SceneFile) == written, "writing again gives other bytes", written);

    if (scene.Objects.size() <= MaxObjectsOnBench) {
        static TMagnetBench* bench = [] {
            auto* created = new TMagnetBench();
            created->SetGarbageIcon(BinIcon(false));
            created->SetGarbageIconOpen(BinIcon(true));
            return created;
        }();
        ApplyScene(scene, *bench, BenchWidth, BenchHeight);
        RequireBenchInvariants(*bench, "scene applied", 1);
        TFastDIB frame;
        frame.SetSize(BenchWidth, BenchHeight, 24);
        bench->DrawBitmap(frame, 20.0, false);
        RequireBenchInvariants(*bench, "frame drawn", 2);
    }
    return 0;
}
