#include "server/settings/ServerHints.h"

#include "server/ServerTexts.h"

namespace voxen {

QString titleWithHint(QStringView hint) {
    return server_texts::kTitle + u" (" + hint + u")";
}

}  // namespace voxen
