#pragma once

#include "raster/Color.h"
#include "raster/FastDIB.h"

#include <vector>

class TMagneticObject;

// The labels that say which way a source works: N and S on the ends of a bar magnet and on the two
// faces of a coil or the motor, and the conventional symbols of a current seen end-on, a dot in a
// circle for a current out of the page and a cross in a circle for one into it, on every wire and
// on both cross-sections of a coil or the motor. Labels stay upright whatever the source's angle.
//
// Every sign is read off the source's own exact field, never off its flags, so a label cannot
// disagree with what a compass shows: an end is N where the field leaves the source; a current is
// out of the page where its field circles it anticlockwise as seen on the screen (bench y points
// down, so anticlockwise means: right of the conductor the field points up, to -y).

enum class TLabelKind {
    North,
    South,
    CurrentOut, // the dot in a circle
    CurrentIn,  // the cross in a circle
};

// One label: what it says and where its centre lies (bench pixels). Beside is true for a label
// that lies outside its source (a coil's N and S), which the caller leaves out where it would
// cover another object.
struct TSourceLabel {
    TLabelKind Kind = TLabelKind::North;
    double X = 0.0;
    double Y = 0.0;
    bool Beside = false;
    bool OnMagnet = false; // drawn over the red bar: light letters
    int Radius = 11;       // of a current's symbol, pixels
};

namespace SourceLabelGeometry {

constexpr double MagnetLetterInset = 24.0; // N and S this far inside the magnet's ends
constexpr double FaceGap = 31.0;           // a coil's N and S this far from its axis, beside its middle
constexpr double ProbeDistance = 24.0;     // where the field is read to find a sign, from the spot
constexpr int WireSymbolRadius = 11;       // covers the wire's own disc (radius 9)
constexpr int CoilSymbolRadius = 12;       // covers the coil's turning sign discs wherever they lie

} // namespace SourceLabelGeometry

// Appends the labels of one source (none for the uniform field, whose direction is shown by
// arrowheads on the bench's edges). Reads the source's own field (GetCurrentFieldVector), so the
// source is not const; nothing of it changes.
void SourceLabels(TMagneticObject& source, std::vector<TSourceLabel>& out);

// Draws one label. Projector: heavier rims and black symbols for a projector.
void DrawSourceLabel(TFastDIB& bmp, const TSourceLabel& label, bool projector);

// Half the size of the box a label covers as drawn (letters with their halo), for keeping labels
// apart from other objects.
double LabelReach(const TSourceLabel& label, bool projector);
