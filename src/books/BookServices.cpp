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

}  // namespace books
