/*
 * Turns a shape's cell bytes into particles and its link triples into constraints between them.
 * Particles are kept by cell index while building, so that links can refer to cells by number.
 */
#include "game/GameCanvas.h"
#include "game/physics/ParticleArray.h"

using namespace qcl::lang;

namespace {

// Two cell indexes, then a third or NO_THIRD.
constexpr std::int32_t LINK_SIZE = 3;
constexpr std::int8_t NO_THIRD = -1;

// The particle built for cell index i, or null when i names no built cell.
ParticlePtr cellParticle(const ParticleArrayPtr& cells, std::int32_t i)
{
    if (i < 0 || i >= cells->length)
        return nullptr;
    return ptrCast<ParticlePtr>(cells->data[i]);
}

// A cell coordinate in 16.16 added to the origin, in 32 bits.
std::int64_t cellPosition(std::int32_t origin, std::int32_t cell)
{
    // Shifting as unsigned keeps negative cells well defined: cell -1 subtracts 65536, one unit,
    // from the origin.
    const std::uint32_t offset = static_cast<std::uint32_t>(cell) << GameCanvas::FP_SHIFT;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(origin) + offset);
}

} // namespace

std::int32_t GameCanvas::buildBody(const DbyteArrayPtr& cells, std::int32_t cellOffset,
    const DbyteArrayPtr& links, std::int32_t linkOffset, std::int32_t linkLength, std::int32_t originX,
    std::int32_t originY, std::int32_t columns, std::int32_t rows, std::int32_t group,
    const DintArrayPtr& types, std::int32_t mirror, bool fixed)
{
    // Multiplied in 64 bits so that large sizes cannot overflow before the range test.
    const std::int64_t area = static_cast<std::int64_t>(columns) * rows;
    // The group is returned even when nothing is built, so the result does not show success.
    if (columns <= 0 || rows <= 0 || area > cells->length)
        return group;
    const std::int32_t count = static_cast<std::int32_t>(area);
    // Holds a place for empty cells too, left null, so that index j still matches the cell numbers
    // in the links.
    const ParticleArrayPtr built = new ParticleArray(count);
    for (std::int32_t j = 0; j < count; ++j) {
        const std::int32_t at = cellOffset + j;
        // Cells outside the record or without a type are left empty.
        if (cellOffset < 0 || at >= cells->length || j >= types->length || cells->data[at] == 0)
            continue;
        std::int32_t row = j / columns;
        std::int32_t column = j % columns;
        if (mirror == MIRROR_COLUMNS || mirror == MIRROR_BOTH)
            column = columns / 2 - column;
        if (mirror == MIRROR_ROWS || mirror == MIRROR_BOTH)
            row = rows / 2 - row;
        built->data[j] = addParticle(
            cellPosition(originX, column), cellPosition(originY, row), types->data[j], group, fixed);
    }
    // The particles stay in the world without constraints when there are no links.
    if (linkLength <= 0 || !links || linkOffset < 0)
        return group;
    for (std::int32_t at = 0; at < linkLength; at += LINK_SIZE) {
        const std::int64_t first = static_cast<std::int64_t>(linkOffset) + at;
        // A triple cut off by the end of the data stops the loop; the links before it remain.
        if (first + LINK_SIZE > links->length)
            break;
        const std::int8_t* triple = links->data + first;
        const ParticlePtr a = cellParticle(built, triple[0]);
        const ParticlePtr b = cellParticle(built, triple[1]);
        // Keeps apart a link that has no third cell, which is valid, and one whose third cell was
        // not built, which is dropped whole.
        const ParticlePtr c = triple[2] == NO_THIRD ? ParticlePtr() : cellParticle(built, triple[2]);
        // A link naming an empty or unknown cell is skipped.
        if (!a || !b || (triple[2] != NO_THIRD && !c))
            continue;
        addConstraint(a, b, c);
    }
    return group;
}
