import type en from "./en";

export default {
  text: {
    smoke_configurator: {
      add_module: {
        error: {
          quantity_left: "Du kan lägga till {{qty}} moduler till. Konfiguratorn tillåter högst 236 moduler.",
          reached_max: "Konfiguratorn tillåter högst 236 moduler.",
        },
      },
      tab: {
        all: "Alla",
        damper: "Spjäll",
        io: "I/O",
      },
      header: {
        address: "Adress",
        product: "Produkt",
        damper: "Spjäll",
        alarm: "Larmpunkt",
        io_connections: "I/O-anslutningar",
      },
      io_connection: {
        action: {
          fire_alarm_input: "Ingång för brandlarm",
          function_test_input: "Ingång för funktionstest",
          fire_alarm_output: "Utgång för brandlarm",
          damper_error_output: "Utgång för spjällfel",
          communication_error_output: "Utgång för kommunikationsfel",
          function_test_output: "Utgång för funktionstest",
          no_function: "Ingen funktion",
        },
      },
      function_test_settings_cfg: {
        use_modbus_digital_input: "Använd endast Modbus/digital ingång",
        use_weekly_schedule: "Använd veckoschema",
      },
      project_settings_cfg: {
        error: {
          pin_format: "PIN-koden måste ha 4 siffror",
          timeout: "Watchdog måste vara mellan 10 och 60 s",
        },
      },
      export_qxp: {
        error: {
          project_name_must_exist: "Projektnamn saknas",
          pincode_must_exist: "Centralenheten måste ha en PIN-kod",
          watchdog_interval_must_exist: "Watchdogtid måste anges",
          no_modules:
            "Det finns inga moduler i listan. Välj modul och klicka på 'Lägg till' för att lägga till en eller flera moduler",
          no_connection_module_firecell: "Modulen är inte kopplad till någon brandcell",
          io_name_must_exist: "I/O-anslutningen saknar namn",
          invalid_io_firecell: "Brandcell {{firecell}} används inte av någon spjällmodul",
          no_connection_io_firecell: "Välj vilka brandceller funktionen ska gälla",
          invalid_vumo_address: "VUMO-adressen är ogiltig",
          duplicated_vumo_address: "VUMO-adressen används redan",
          unknown_io_module: "Modultyp måste väljas",
          group_must_be0: "Modulen stöder bara VUMO-adresser som börjar med 00:--",
          damper_name_unique: "Spjällets namn måste vara unikt",
          alarm_name_unique: "Larmpunktens namn måste vara unikt",
          io_name_unique: "I/O-anslutningens namn måste vara unikt",
          unsupported_io_action: "Centralenheten kan inte utföra denna funktion: välj en annan",
          too_many_dampers:
            "En spjällmodul har högst 2 spjäll: välj en annan produkt och sedan denna igen för att ta bort de övriga",
          more_dampers_than_product:
            "Produkten har färre spjäll: avaktivera detta, eller välj en annan produkt och sedan denna igen för att ta bort det",
          firecell_out_of_range: "Brandcell {{firecell}} kan inte lagras: brandceller numreras från 1 till 255",
          function_test_days_must_exist: "Välj dagar för funktionstestets veckoschema i brandcell {{firecell}}",
          name_unique_on_unit:
            'Centralenheten sparar bara 15 tecken av ett namn, "?" för ett tecken som den inte kan visa och D1, D2 eller Alarm för inget namn: där blir namnet detsamma som ett annat',
          name_none_on_unit:
            "Centralenheten avslutar ett namn vid ett nolltecken, som detta namn börjar med: den skulle inte spara något namn här, och vid läsning fås standardnamnet",
          name_unique_in_file:
            'En projektfil kallar ett spjäll utan namn "Damper 1" eller "Damper 2", och en larmpunkt utan namn "Detector", och sparar "?" för ett styrtecken: där blir namnet detsamma som ett annat',
          section_marker:
            'Namn och beskrivningar kan inte innehålla "{$SVE}": en projektfil markerar början på en svensk text med det',
        },
      },
      parse_error: {
        project: "Hittar inget projekt i konfigurationen",
        central_unit: "Hittar ingen centralenhet i konfigurationen",
        watchdog: "Projektets watchdogtid är ogiltig",
        interval: "Projektets motioneringsintervall är ogiltigt",
        pin: "Projektets PIN-kod är ogiltig",
        language: "Okänt språk: {{language}}",
        product_unknown: "Okänd produkt: {{productName}}. Den kan få stöd i en senare version av programmet.",
        io_unknown: "Okänd I/O-produkt {{productName}}",
        io_claim: "Produkten {{productName}} anges vara en I/O-enhet!",
        io_connection_mismatch: "Anslutningarna för en I/O-enhet verkar vara felaktiga.",
        broken_references:
          "Anslutningar för I/O-enheter: det finns {{num}} brutna referenser. Det kan finnas logik som inte stöds ännu.",
        local_function_test:
          "Brandcell {{firecells}} använde modulernas egen timer för funktionstest, vilket inte stöds. Nu gäller standardschemat: måndag, onsdag, fredag och söndag kl. 12:00.",
        invalid_function_test:
          "Brandcell {{firecells}} hade ogiltiga inställningar för funktionstest. Nu gäller standardschemat: måndag, onsdag, fredag och söndag kl. 12:00.",
        no_module_guess:
          "Det gick inte att avgöra typen för modulen på {{vumoAddr}}. Ingen modul passar I/O-konfigurationen. Modulen hoppades över",
        multiple_module_guesses:
          "Det gick inte att avgöra typen för modulen på {{vumoAddr}}. Du behöver välja modultyp senare.",
        damper_in_missing_firecell:
          "Spjällmodul {{vumoAddr}} ligger i brandcell {{fireCells}} som inte finns. Modulen kan ha hoppats över.",
        module_missing_in_com_list: "Modul {{vumoAddr}} ingår inte i någon brandcell.",
        inconsistent_alarm:
          "{{vumoAddr}} var larmpunkt i en brandcell men inte i en annan. Det stöds inte ännu. Den är nu larmpunkt i alla sina brandceller.",
        inconsistent_alarm_name: "Spjällmodul {{vumoAddr}} hade flera olika namn på sin larmpunkt.",
        inconsistent_damper:
          "Ett spjäll på modul {{vumoAddr}} var aktiverat i vissa brandceller men inte i andra. Det är nu aktiverat.",
        inconsistent_damper_name: "Ett spjäll på modul {{vumoAddr}} hade flera olika namn.",
        unknown_io_parameter:
          "I/O-modul {{vumoAddr}} hade en konfigurerad in- eller utgång som inte finns. Den hoppades över.",
        conflicting_io_actions: "I/O-modul {{vumoAddr}} hade två olika funktioner på samma I/O. Den första behölls.",
        conflicting_io_name: "En I/O på {{vumoAddr}} hade flera olika namn.",
        unsupported_io_structs:
          "Konfigurationen innehåller typer av I/O-logik som inte stöds ({{types}}). De hoppades över.",
        unsupported_io: "Konfigurationen innehåller I/O-logik. Det stöds inte ännu.",
        firecell_out_of_range:
          "Brandcell {{firecells}} utelämnades: brandceller numreras från 1 till 255. Deras moduler behöver en annan brandcell.",
        repeated_firecell: "Brandcell {{firecells}} hade flera inställningar för funktionstest. De första behölls.",
      },
    },
  },
} satisfies typeof en;
