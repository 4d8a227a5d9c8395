// The installed global managers of the invoice books.
#include "books/BookServices.h"

#include <utility>

namespace books {

BookServices& bookServices()
{
    static BookServices services;
    return services;
}

void installBookServices(BookServices services) { bookServices() = std::move(services); }

namespace {
thread_local const ThreadServices* t_services = nullptr;
}  // namespace

void useServicesOnThisThread(const ThreadServices* p_Servicios) { t_services = p_Servicios; }

const ThreadServices* servicesOfThisThread() { return t_services; }

}  // namespace books
