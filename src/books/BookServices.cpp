// The installed global managers of the invoice books.
#include "books/BookServices.h"

#include <utility>

namespace books {

namespace {
// Null means this thread uses the shared set.
thread_local BookServices* t_servicios = nullptr;
}

BookServices& bookServices()
{
    static BookServices services;
    return t_servicios ? *t_servicios : services;
}

ServicesOnThisThread::ServicesOnThisThread(BookServices& p_Servicios) : m_anteriores(t_servicios)
{
    t_servicios = &p_Servicios;
}

// Nested scopes must end in reverse order, on the thread that began them.
ServicesOnThisThread::~ServicesOnThisThread() { t_servicios = m_anteriores; }

// Assigned in place, so references handed out earlier see the new values.
void installBookServices(BookServices services) { bookServices() = std::move(services); }

}  // namespace books
