<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Calculator</name>
    <message>
        <source>Calculator</source>
        <translation>Calcolatrice</translation>
    </message>
    <message>
        <source>Can&apos;t divide by zero</source>
        <translation>Impossibile dividere per zero</translation>
    </message>
    <message>
        <source>Number too large</source>
        <translation>Numero troppo grande</translation>
    </message>
    <message>
        <source>This number can take no more digits.</source>
        <translation>Questo numero non può avere altre cifre.</translation>
    </message>
    <message>
        <source>The clipboard holds no number written as %1</source>
        <translation>Gli appunti non contengono un numero scritto come %1</translation>
    </message>
    <message>
        <source>The clipboard holds a number with more digits than the calculator takes.</source>
        <translation>Gli appunti contengono un numero con più cifre di quante la calcolatrice ne accetti.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Readout</source>
        <translation>Visore</translation>
    </message>
    <message>
        <source>Convert lire to euro</source>
        <translation>Converti le lire in euro</translation>
    </message>
    <message>
        <source>Convert euro to lire</source>
        <translation>Converti gli euro in lire</translation>
    </message>
    <message>
        <source>Converted amount</source>
        <translation>Importo convertito</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Azzera</translation>
    </message>
    <message>
        <source>Clear entry</source>
        <translation>Cancella il numero</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Più</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Per</translation>
    </message>
    <message>
        <source>Divided by</source>
        <translation>Diviso</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>Virgola</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Uguale</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Percento</translation>
    </message>
    <message>
        <source>Tape</source>
        <translation>Nastro</translation>
    </message>
    <message>
        <source>Keep the tape after closing</source>
        <translation>Conserva il nastro alla chiusura</translation>
    </message>
    <message>
        <source>Some lines of the kept tape could not be read (%2 in all). They were set aside in %1; the other lines are kept.</source>
        <translation>Alcune righe del nastro conservato non si sono potute leggere (%2 in tutto). Sono state messe da parte in %1; le altre righe sono conservate.</translation>
    </message>
    <message>
        <source>The kept tape was written by a newer Tarvenzo. It was set aside unchanged as %1, and a new tape begins.</source>
        <translation>Il nastro conservato è stato scritto da un Tarvenzo più recente. È stato messo da parte senza modifiche come %1 e comincia un nastro nuovo.</translation>
    </message>
    <message>
        <source>The kept tape %1 is damaged and could not be set aside (%2). It is left as it is, and the tape is not kept this time.</source>
        <translation>Il nastro conservato %1 è danneggiato e non si è potuto mettere da parte (%2). Resta com&apos;è, e questa volta il nastro non viene conservato.</translation>
    </message>
    <message>
        <source>The kept tape %1 cannot be read (%2). It is left as it is, and the tape is not kept this time.</source>
        <translation>Il nastro conservato %1 non si può leggere (%2). Resta com&apos;è, e questa volta il nastro non viene conservato.</translation>
    </message>
    <message>
        <source>%1 is not a file, so the tape is not kept this time.</source>
        <translation>%1 non è un file, quindi questa volta il nastro non viene conservato.</translation>
    </message>
    <message>
        <source>There is no folder for your data, so the tape is not kept.</source>
        <translation>Non c&apos;è una cartella per i tuoi dati, quindi il nastro non viene conservato.</translation>
    </message>
    <message>
        <source>The tape could not be kept in %1 (%2). Its lines wait here and are written as soon as they can be.</source>
        <translation>Non è stato possibile conservare il nastro in %1 (%2). Le sue righe aspettano qui e vengono scritte appena possibile.</translation>
    </message>
    <message>
        <source>The tape is kept again in %1, with the lines that waited.</source>
        <translation>Il nastro viene di nuovo conservato in %1, con le righe che aspettavano.</translation>
    </message>
    <message>
        <source>The kept tape could not be read. It was set aside as %1, and a new tape begins.</source>
        <translation>Il nastro conservato non si è potuto leggere. È stato messo da parte come %1 e comincia un nastro nuovo.</translation>
    </message>
    <message>
        <source>About Tarvenzo</source>
        <translation>Informazioni su Tarvenzo</translation>
    </message>
    <message>
        <source>No web browser could be started. The home page is at %1</source>
        <translation>Non è stato possibile avviare un browser. La pagina dell&apos;autore è all&apos;indirizzo %1</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Pagina dell&apos;autore</translation>
    </message>
    <message>
        <source>Tarvenzo %1

A calculator that converts between Italian lire and euro.

1 euro = %2 lire, the fixed legal rate. Conversions are rounded half away from zero, to the cent and to the whole lira.

Free software under the GNU General Public License, version 3 or later.</source>
        <translation>Tarvenzo %1

Una calcolatrice che converte tra lire italiane ed euro.

1 euro = %2 lire, il tasso legale fisso. Le conversioni sono arrotondate al centesimo e alla lira intera, le metà per eccesso in valore assoluto.

Software libero sotto la GNU General Public License, versione 3 o successiva.</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation>Converti in</translation>
    </message>
    <message>
        <source>Euro to %1</source>
        <translation>Euro in %1</translation>
    </message>
    <message>
        <source>%1 to euro</source>
        <translation>%1 in euro</translation>
    </message>
</context>
<context>
    <name>TapePanel</name>
    <message>
        <source>en</source>
        <comment>the code of the language of these words; the saved tape&apos;s words follow it</comment>
        <translation>it</translation>
    </message>
    <message>
        <source>Tarvenzo tape</source>
        <translation>Nastro di Tarvenzo</translation>
    </message>
    <message>
        <source>Tape</source>
        <translation>Nastro</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Azzera</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Salva con nome…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Stampa…</translation>
    </message>
    <message>
        <source>CSV for spreadsheets (*.csv)</source>
        <translation>CSV per fogli di calcolo (*.csv)</translation>
    </message>
    <message>
        <source>Save the tape</source>
        <translation>Salva il nastro</translation>
    </message>
    <message>
        <source>Plain text (*.txt)</source>
        <translation>Testo semplice (*.txt)</translation>
    </message>
    <message>
        <source>1 euro = %1 lire, the fixed legal rate. Conversions are rounded half away from zero, to the cent and to the whole lira.</source>
        <translation>1 euro = %1 lire, il tasso legale fisso. Le conversioni sono arrotondate al centesimo e alla lira intera, le metà per eccesso in valore assoluto.</translation>
    </message>
    <message>
        <source>Copy lines</source>
        <translation>Copia le righe</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>tape</source>
        <comment>the saved or printed tape&apos;s file name, before its date</comment>
        <translation>nastro</translation>
    </message>
    <message>
        <source>The tape could not be saved to %1: %2</source>
        <translation>Non è stato possibile salvare il nastro in %1: %2</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Pagina %1 di %2</translation>
    </message>
    <message>
        <source>The tape cannot be printed: %1</source>
        <translation>Non è possibile stampare il nastro: %1</translation>
    </message>
</context>
</TS>
