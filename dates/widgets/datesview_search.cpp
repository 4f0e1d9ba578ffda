/*
 * Opens the date search through the dialog provider set beforehand.
 */
#include "dates/widgets/datesview.h"

#include "app/widgets/searchdialog.h"

void DatesView::ButtonTermineSucheClick()
{
    Q_ASSERT(m_searchDialog);
    m_searchDialog()->openSearch();
}
