// The contacts and dates load as the program runs it, over a data file of the fuzzer's bytes:
// the first byte chooses the list, its delimiter, its sort direction and (for dates) the three
// sort keys; the rest is the file.
#include "fuzzsupport.h"

#include "app/datafile.h"
#include "contacts/contactlist.h"
#include "contacts/contactsfile.h"
#include "dates/datelist.h"
#include "dates/datesfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzSupport::installQuietServices();
    FuzzInput input(data, size);
    const std::uint8_t choice = input.byte();
    const bool dates = choice & 1;
    DateList::SortKeys keys;
    for (size_t k = 0; k < keys.fields.size(); ++k) {
        const std::uint8_t key = input.byte();
        keys.fields[k] = key % 11 - 1; // -1 to 9: one key beyond the columns, as a bad setting gives
        keys.ascending[k] = key & 0x80;
    }
    const std::size_t header = std::min<std::size_t>(size, 4);

    DataFilePaths paths;
    paths.delimiter = choice & 2 ? u';' : u'|';
    paths.file =
        FuzzSupport::writeFile(QStringLiteral("data.dtb"), QByteArrayView(data + header, qsizetype(size - header)));
    paths.backups = {FuzzSupport::pathOf(QStringLiteral("data.bak1")), FuzzSupport::pathOf(QStringLiteral("data.bak2")),
                     FuzzSupport::pathOf(QStringLiteral("data.bak3"))};

    AppState state;
    state.ContactsSortAscending = state.DatesSortAscending = choice & 4;
    const MessageTable messages;
    const ProgramTexts texts;
    ListTable table;
    const DataFileKind &kind = dates ? DatesFile::kind() : ContactsFile::kind();
    DataFile::LoadSteps steps;
    if (dates) {
        DateList::configure(table);
        steps.sortRows = [&](std::vector<int> &order, const RowOrder::RowAt &rowAt) {
            DateList::sortByThreeKeys(table, state, keys, order, rowAt);
        };
    } else {
        ContactList::configure(table);
    }
    const AppState stateBefore = state;
    DataFile file(kind, paths, table, state, messages, texts);
    FuzzSupport::require(file.load(steps), "a readable file did not load");
    FuzzSupport::require(table.rowCount() > 0, "a loaded list has no record");
    for (int r = 0; r < table.rowCount(); ++r)
        FuzzSupport::require(table.row(r).fieldCount() >= kind.fieldCount, "a record lacks fields");
    if (dates) {
        // The load sorts once; loading and then sorting the list must come to the same order.
        AppState twoStepState = stateBefore;
        ListTable twoSteps;
        DateList::configure(twoSteps);
        FuzzSupport::require(DataFile(kind, paths, twoSteps, twoStepState, messages, texts).load(),
                             "a readable file did not load");
        DateList::sortByThreeKeys(twoSteps, twoStepState, keys);
        FuzzSupport::require(twoSteps.rowCount() == table.rowCount(), "the sorted load lost rows");
        for (int r = 0; r < table.rowCount(); ++r)
            FuzzSupport::require(twoSteps.row(r) == table.row(r), "the sorted load differs from load and sort");
    }
    FuzzSupport::require(file.save() == DataFile::SaveResult::Saved, "saving the loaded list failed");
    return 0;
}
