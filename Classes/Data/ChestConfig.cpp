/*
 * Holds the card counts of one chest row, either read from the table or derived from another row.
 * initWithByteStream() sets the defaults and then overwrites the ten fields the table has, while
 * createAnotherChestConfig() fills a fresh row from an existing one with scaled counts. The fields
 * hold masked words throughout: setters take plain numbers and mask them, getters unmask them, and
 * only the table reader writes the fields directly. Code that touches a field without its accessor
 * must keep to that form.
 */
#include "Data/ChestConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

ChestConfig* ChestConfig::createWithByteStream(ByteStream* stream) { return TableRead::create<ChestConfig>(stream); }

// The setters are used so that the zeros and ones are stored masked too. A plain 0 left in a field
// would still go through decryptIntValue() in its getter.
bool ChestConfig::init() {
    setTier(0);
    setQuality(0);
    setWhiteCardCount(0);
    setWhiteCardSortCount(0);
    setGreenCardCount(0);
    setGreenCardSortCount(0);
    setBlueCardCount(0);
    setBlueCardSortCount(0);
    setPurpleCardCount(0);
    setPurpleCardSortCount(0);
    setKeyCountNeed(1);
    setCountRatio(1);
    return true;
}

const TableLayout& ChestConfig::layout() {
    static const TableLayout fields = {
        {"tier", TableFieldKind::MaskedInt},
        {"quality", TableFieldKind::MaskedInt},
        {"white_card_count", TableFieldKind::MaskedInt},
        {"white_card_sort_count", TableFieldKind::MaskedInt},
        {"green_card_count", TableFieldKind::MaskedInt},
        {"green_card_sort_count", TableFieldKind::MaskedInt},
        {"blue_card_count", TableFieldKind::MaskedInt},
        {"blue_card_sort_count", TableFieldKind::MaskedInt},
        {"purple_card_count", TableFieldKind::MaskedInt},
        {"purple_card_sort_count", TableFieldKind::MaskedInt},
    };
    return fields;
}

bool ChestConfig::initWithByteStream(ByteStream* stream) {
    // Must come before the reads: the table has no key count or count ratio, so a file row keeps
    // the 1 and 1 set here.
    init();
    TableRead in(stream, layout());
    // The words arrive masked, so they go straight into the fields. Passing them through the
    // setters would mask them a second time.
    _tier = in.word("tier");
    _quality = in.word("quality");
    _whiteCardCount = in.word("white_card_count");
    _whiteCardSortCount = in.word("white_card_sort_count");
    _greenCardCount = in.word("green_card_count");
    _greenCardSortCount = in.word("green_card_sort_count");
    _blueCardCount = in.word("blue_card_count");
    _blueCardSortCount = in.word("blue_card_sort_count");
    _purpleCardCount = in.word("purple_card_count");
    _purpleCardSortCount = in.word("purple_card_sort_count");
    return in.done();
}

// Leaves this row unchanged and returns a new one. Values are read with the getters and written
// with the setters, so the arithmetic is done on plain numbers.
ChestConfig* ChestConfig::createAnotherChestConfig(int quality, const std::map<std::string, int>& intConfig) const {
    auto it = intConfig.find(Utils::formatString("chest_quality_%d_count_ratio", quality));
    // A missing setting gives ratio 0, and with it a row whose card counts are all 0 while its
    // sort counts stay as they were.
    const int ratio = it == intConfig.end() ? 0 : Utils::decryptIntValue(it->second);
    ChestConfig* derived = ChestConfig::create();
    derived->setTier(getTier());
    derived->setQuality(quality);
    // With ratio 3, 12 white cards become 36. The product is formed in 64 bits and then clamped,
    // because two large int factors could overflow an int.
    derived->setWhiteCardCount(Utils::clampToInt(static_cast<long long>(getWhiteCardCount()) * ratio));
    // Sort counts are copied without the ratio, so a derived row changes how many cards there are
    // but not this number.
    derived->setWhiteCardSortCount(getWhiteCardSortCount());
    derived->setGreenCardCount(Utils::clampToInt(static_cast<long long>(getGreenCardCount()) * ratio));
    derived->setGreenCardSortCount(getGreenCardSortCount());
    derived->setBlueCardCount(Utils::clampToInt(static_cast<long long>(getBlueCardCount()) * ratio));
    derived->setBlueCardSortCount(getBlueCardSortCount());
    derived->setPurpleCardCount(Utils::clampToInt(static_cast<long long>(getPurpleCardCount()) * ratio));
    derived->setPurpleCardSortCount(getPurpleCardSortCount());
    // Replaces the 1 that file rows get from init(); ChestInfo builds the name key of a gold chest
    // from this number.
    derived->setKeyCountNeed(2);
    derived->setCountRatio(ratio);
    return derived;
}

void ChestConfig::setTier(int value) { _tier = Utils::encryptIntValue(value); }
int ChestConfig::getTier() const { return Utils::decryptIntValue(_tier); }
void ChestConfig::setQuality(int value) { _quality = Utils::encryptIntValue(value); }
int ChestConfig::getQuality() const { return Utils::decryptIntValue(_quality); }
void ChestConfig::setWhiteCardCount(int value) { _whiteCardCount = Utils::encryptIntValue(value); }
int ChestConfig::getWhiteCardCount() const { return Utils::decryptIntValue(_whiteCardCount); }
void ChestConfig::setWhiteCardSortCount(int value) { _whiteCardSortCount = Utils::encryptIntValue(value); }
int ChestConfig::getWhiteCardSortCount() const { return Utils::decryptIntValue(_whiteCardSortCount); }
void ChestConfig::setGreenCardCount(int value) { _greenCardCount = Utils::encryptIntValue(value); }
int ChestConfig::getGreenCardCount() const { return Utils::decryptIntValue(_greenCardCount); }
void ChestConfig::setGreenCardSortCount(int value) { _greenCardSortCount = Utils::encryptIntValue(value); }
int ChestConfig::getGreenCardSortCount() const { return Utils::decryptIntValue(_greenCardSortCount); }
void ChestConfig::setBlueCardCount(int value) { _blueCardCount = Utils::encryptIntValue(value); }
int ChestConfig::getBlueCardCount() const { return Utils::decryptIntValue(_blueCardCount); }
void ChestConfig::setBlueCardSortCount(int value) { _blueCardSortCount = Utils::encryptIntValue(value); }
int ChestConfig::getBlueCardSortCount() const { return Utils::decryptIntValue(_blueCardSortCount); }
void ChestConfig::setPurpleCardCount(int value) { _purpleCardCount = Utils::encryptIntValue(value); }
int ChestConfig::getPurpleCardCount() const { return Utils::decryptIntValue(_purpleCardCount); }
void ChestConfig::setPurpleCardSortCount(int value) { _purpleCardSortCount = Utils::encryptIntValue(value); }
int ChestConfig::getPurpleCardSortCount() const { return Utils::decryptIntValue(_purpleCardSortCount); }
void ChestConfig::setKeyCountNeed(int value) { _keyCountNeed = Utils::encryptIntValue(value); }
int ChestConfig::getKeyCountNeed() const { return Utils::decryptIntValue(_keyCountNeed); }
void ChestConfig::setCountRatio(int value) { _countRatio = Utils::encryptIntValue(value); }
int ChestConfig::getCountRatio() const { return Utils::decryptIntValue(_countRatio); }
