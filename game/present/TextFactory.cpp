/*
 * Loads the string entries of one language's file into a map and answers lookups from it. The
 * shared table is built on the first sharedInstance call and kept until purge; the call after that
 * reads the file again, with the language chosen anew.
 */
#include "game/present/TextFactory.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "game/present/AssetsHelper.h"

namespace {

reef::RefPtr<TextFactory>& textFactorySlot() {
    static reef::RefPtr<TextFactory> factory;
    return factory;
}

}  // namespace

TextFactory* TextFactory::sharedInstance() {
    reef::RefPtr<TextFactory>& factory = textFactorySlot();
    if (!factory) {
        auto* created = new TextFactory();
        created->init();
        factory = created;
        // The slot holds its own reference by now, so the one from new is given back.
        created->release();
    }
    return factory.get();
}

void TextFactory::purge() {
    textFactorySlot().reset();
}

bool TextFactory::init() {
    reef::log("[TextFactory] Read file");
    const char* file = TEXT_FILE;
    if (AssetsHelper::isChinese()) {
        reef::log("[TextFactory] Language: Chinese");
        file = TEXT_FILE_CN;
    }
    texts.clear();
    for (const auto& [key, value] : reef::FileUtils::getInstance().getValueMapFromFile(file)) {
        // Entries of other types are left out, so get answers UNDEFINED for them.
        if (value.getType() == reef::Value::Type::STRING) {
            texts[key] = value.asString();
        }
    }
    reef::log("[TextFactory] %s", get("test"));
    return true;
}

const char* TextFactory::get(const char* key) const {
    // A std::string must not be built from a null pointer, so null is answered before the
    // conversion.
    return key != nullptr ? get(std::string(key)) : UNDEFINED;
}

const char* TextFactory::get(const std::string& key) const {
    auto it = texts.find(key);
    return it == texts.end() ? UNDEFINED : it->second.c_str();
}
