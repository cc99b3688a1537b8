#include "application_icon.h"

#include "pictures_on_demand.h"

namespace kalorix {

QIcon applicationIcon() {
    // Each size a title bar or task bar asks for takes the drawing with exactly as many pixels,
    // whatever ratio its name was drawn for.
    std::vector<PictureFile> files;
    for (const auto& [file, side] : {std::pair{":/icons/mainicon-16.xpm", 16},
                                     {":/icons/mainicon-24.xpm", 24},
                                     {":/icons/mainicon.xpm", 32},
                                     {":/icons/mainicon-48.xpm", 48},
                                     {":/icons/mainicon@2x.xpm", 64}}) {
        files.push_back({QString::fromLatin1(file), QSize(side, side)});
    }
    return picturesOnDemand(std::move(files));
}

} // namespace kalorix
