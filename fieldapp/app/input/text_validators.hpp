#pragma once

#include <QString>
#include <optional>

/// Each validator gives a one-line message that begins with "* ", or the empty text for a valid input.
namespace vumo::field {

QString ipAddressValidator(const QString& text);
QString portValidator(const QString& text);
QString serialPortValidator(const QString& text);
/// An article id becomes part of a file's name, so it must be a capital letter and two capitals or digits.
QString deviceTypeValidator(const QString& text);
/// For an address that a module is to be given.
QString getAddressError(std::optional<int> group, std::optional<int> station, bool allGroupsEnabled = false);

} // namespace vumo::field
