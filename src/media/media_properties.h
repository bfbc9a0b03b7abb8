#pragma once

#include "objects/pseudo_objects.h"

#include <QString>
#include <QStringView>

#include <span>

// The media pseudo-objects as kinds: ＣＤ, ＭＩＤＩ, ビデオ (動画) and ＭＰ３, each
// with its names and its property rows, and メディア, which is whichever of
// them is open.
namespace qoz::media {

class MediaSide;

// What a media property reads and sets: the media side, with the owner and
// the property as the program wrote them (a tag written into a file names
// both when the protection setting asks first).
struct MediaTarget {
    MediaSide& side;
    const QString& owner;
    const QString& property;
};

using MediaKind = objects::PseudoObjectKind<MediaTarget>;

// The word of the pseudo-object that stands for the medium open.
inline constexpr QStringView MediumWord = u"メディア";

// ＣＤ, ＭＩＤＩ, ビデオ and ＭＰ３, in the order of MediumMode.
std::span<const MediaKind* const> MediaKinds();

}  // namespace qoz::media
