/*
 * Builds timed entries and appends them to the caller's list. An entry is a two-slot array: a
 * start and duration pair, then a payload. A floating text packs its numbers and its string into
 * such a payload and takes the same path.
 */
#include "game/GameCanvas.h"

using namespace qcl::lang;
using namespace qcl::util;

namespace {

// Size of the number array; a new field needs this raised before its slot is written.
constexpr std::int32_t TEXT_FIELDS = 5;

} // namespace

void GameCanvas::addTimedEntry(
    const DVectorPtr& list, std::int64_t start, std::int64_t duration, const DObjectPtr& payload)
{
    DlongArrayPtr times = new DlongArray(2);
    times->data[0] = start;
    times->data[1] = duration;
    DObjectArrayPtr entry = new DObjectArray(2);
    entry->data[0] = times;
    entry->data[1] = payload;
    list->addElement(entry);
}

void GameCanvas::addFloatingText(std::int32_t kind, const DVectorPtr& list, std::int64_t start,
    std::int64_t duration, std::int32_t x, std::int32_t y, const DStringPtr& text, std::int32_t anchor,
    std::int32_t rise)
{
    DintArrayPtr fields = new DintArray(TEXT_FIELDS);
    fields->data[0] = kind;
    fields->data[1] = x;
    fields->data[2] = y;
    fields->data[3] = anchor;
    fields->data[4] = rise;
    DObjectArrayPtr payload = new DObjectArray(2);
    payload->data[0] = fields;
    payload->data[1] = text;
    addTimedEntry(list, start, duration, payload);
}
