#pragma once

#include <QString>

// Tells running instances of one program apart from finished ones: each
// instance holds a lock on a file of its own, named after the program, for
// as long as it runs. A file whose lock nobody holds is left over from an
// instance that ended without removing it. The files live in a folder of the
// user's own below the temporary folder, not in the session's runtime
// folder, since a console run gets a private runtime folder of its own.
namespace qoz::platform {

class InstanceMarker {
public:
    // Marks this process as running `program` (a path or any name), in
    // `folder` (by default the user's folder for it).
    explicit InstanceMarker(const QString& program, const QString& folder = QString());
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    // Whether another process runs the same program now.
    bool othersRunning() const;

private:
    QString folder_;
    bool ownsFolder_ = false;  // the user's shared folder, removed when empty
    QString prefix_;           // the file names of this program's instances begin so
    QString ownFile_;
    int descriptor_ = -1;
};

}  // namespace qoz::platform
