#pragma once

#include <QString>

// Tells running instances of one program apart from finished ones: each
// instance holds a lock on a file of its own in the user's runtime folder,
// named after the program, for as long as it runs. A file whose lock nobody
// holds is left over from an instance that ended without removing it.
namespace qoz::platform {

class InstanceMarker {
public:
    // Marks this process as running `program` (a path or any name).
    explicit InstanceMarker(const QString& program);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    // Whether another process runs the same program now.
    bool othersRunning() const;

private:
    QString folder_;
    QString prefix_;  // the file names of this program's instances begin so
    QString ownFile_;
    int descriptor_ = -1;
};

}  // namespace qoz::platform
