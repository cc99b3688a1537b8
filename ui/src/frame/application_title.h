// The application title: the caption of every error box, derived from the executable's name.
#pragma once

#include <QString>

namespace kalorix {

// The file name after the last '/', cut at its first '.', every character after the first one
// lower-cased; the first is left as it is. Qt hands out paths with '/' on every platform.
QString titleFromExecutable(const QString& executablePath);

// The title of this process, derived once from the path of its executable.
const QString& applicationTitle();

} // namespace kalorix
