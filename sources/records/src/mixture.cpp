/*
 * Looks mixtures up by id with a linear scan over the owned heap entries; findById reuses
 * indexOfId.
 */
#include "vetra/sources/mixture.h"

#include <algorithm>

namespace vetra {

const Mixture* MixtureList::findById(int32_t id) const {
    const int32_t index = indexOfId(id);
    return index < 0 ? nullptr : items_[static_cast<std::size_t>(index)].get();
}

int32_t MixtureList::indexOfId(int32_t id) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->id == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void MixtureList::removeById(int32_t id) {
    // Only the first entry with that id is erased; an unknown id leaves the list unchanged, and
    // the other entries keep their addresses.
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [id](const std::unique_ptr<Mixture>& m) { return m->id == id; });
    if (it != items_.end())
        items_.erase(it);
}

}  // namespace vetra
